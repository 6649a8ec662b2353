#pragma once
// One vendor: address, terms, currency, contacts and notes. A new vendor has its number taken
// from VendCtl before the window shows; the save checks, the currency change rule and the
// contacts' rules come from the vendor rules.

#include "PartyRecordWindow.h"
#include "Vendors.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace ui {
class LookupButton;
class LookupComboBox;
class MemoEdit;
} // namespace ui

namespace ap {

class TfrmVendor : public ui::PartyRecordWindow {
    Q_OBJECT
public:
    enum Page { AddressPage, TermsPage, ContactsPage, NotesPage };

    // An existing vendor.
    TfrmVendor(const ui::WindowContext& context, qint64 vendorID, QWidget* parent = nullptr);
    // A new vendor as ap::newVendor started it (numbers taken, not saved yet).
    TfrmVendor(const ui::WindowContext& context, const Vendor& newVendor,
               QWidget* parent = nullptr);
    // Takes the new vendor's numbers, asking Retry/Cancel while another workstation holds
    // them; null when the user cancelled.
    static TfrmVendor* createNew(const ui::WindowContext& context, QWidget* parent = nullptr);

    // The vendor this window shows; 0 only while VendCtl gave no number.
    qint64 vendorID() const { return m_vendor.vendorID; }
    // The vendor as last read or saved; empty while a new vendor is not saved yet.
    const std::optional<Vendor>& original() const { return m_original; }

    QLineEdit* vendorNo() const { return m_vendorNo; }
    QLineEdit* vendorName() const { return m_vendorName; }
    QCheckBox* suspended() const { return m_suspended; }
    QLineEdit* discPC() const { return m_discPC; }
    QLineEdit* discDays() const { return m_discDays; }
    QLineEdit* netDays() const { return m_netDays; }
    QLineEdit* delayDays() const { return m_delayDays; }
    ui::LookupComboBox* currency() const { return m_currency; }
    ui::MemoEdit* notes() const { return m_notes; }

    qint64 partyID() const override { return m_vendor.vendorID; }
    QString partyName() const override { return m_vendor.vendorName; }
    bool isStored() const override { return m_original.has_value(); }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;

private:
    TfrmVendor(const ui::WindowContext& context, std::optional<qint64> key, QWidget* parent);
    void build();
    QWidget* makeAddressPage();
    QWidget* makeTermsPage();
    void load(const Vendor& vendor);
    // The widgets as a vendor; a number box that holds no number is a problem.
    std::variant<Vendor, core::Problem> edited() const;
    void currencyChosen(std::optional<qint64> id);

    Vendor m_vendor;
    std::optional<Vendor> m_original;
    QLineEdit* m_vendorNo;
    QCheckBox* m_suspended;
    QLineEdit* m_vendorName;
    QLineEdit* m_discPC;
    QLineEdit* m_discDays;
    QLineEdit* m_netDays;
    QLineEdit* m_delayDays;
    QLineEdit* m_taxNo;
    QLineEdit* m_defaultInvDescription;
    ui::LookupComboBox* m_currency;
    ui::LookupButton* m_currencyButton;
    ui::MemoEdit* m_notes;
};

} // namespace ap
