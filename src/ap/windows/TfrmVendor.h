#pragma once
// One vendor: address, terms, currency, contacts and notes. A new vendor has its number taken
// from VendCtl before the window shows; the save checks, the currency change rule and the
// contacts' rules come from the vendor rules.

#include "RecordWindow.h"
#include "RowTableModel.h"
#include "VendorContacts.h"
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

class TfrmVendor : public ui::RecordWindow {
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

    // Contacts: New asks to save a new vendor first; Edit on no contact acts as New.
    void newContact();
    void editContact();
    void deleteContact();
    // Rereads the contact grid and shows the contact (the first when it is not there).
    void showContact(qint64 contactID);
    void reloadContacts();

    QLineEdit* vendorNo() const { return m_vendorNo; }
    QLineEdit* vendorName() const { return m_vendorName; }
    QCheckBox* suspended() const { return m_suspended; }
    QLineEdit* phone() const { return m_phone; }
    QLineEdit* eMail() const { return m_eMail; }
    QLineEdit* webPage() const { return m_webPage; }
    QLineEdit* zipCode() const { return m_zipCode; }
    QLineEdit* discPC() const { return m_discPC; }
    QLineEdit* discDays() const { return m_discDays; }
    QLineEdit* netDays() const { return m_netDays; }
    QLineEdit* delayDays() const { return m_delayDays; }
    ui::LookupComboBox* currency() const { return m_currency; }
    ui::MemoEdit* notes() const { return m_notes; }
    QToolButton* phoneButton() const { return m_phoneButton; }
    QToolButton* eMailButton() const { return m_eMailButton; }
    QToolButton* webPageButton() const { return m_webPageButton; }
    QTableView* contactGrid() const { return m_contactGrid; }
    ui::RowTableModel<VendorContact>* contacts() const { return m_contacts; }
    QAction* contactEMailAction() const { return m_contactEMail; }
    QAction* contactPhoneAction() const { return m_contactPhone; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmVendor(const ui::WindowContext& context, std::optional<qint64> key, QWidget* parent);
    void build();
    QWidget* makeAddressPage();
    QWidget* makeTermsPage();
    QWidget* makeContactsPage();
    void load(const Vendor& vendor);
    // The widgets as a vendor; a number box that holds no number is a problem.
    std::variant<Vendor, core::Problem> edited() const;
    void currencyChosen(std::optional<qint64> id);
    void updateAddressButtons();
    void updateContactActions();
    // Saves without closing (for contacts); false when refused.
    bool saveForContacts();
    std::optional<VendorContact> currentContact() const;
    void nameWindow();

    Vendor m_vendor;
    std::optional<Vendor> m_original;
    bool m_contactsLoaded = false;
    QLineEdit* m_vendorNo;
    QCheckBox* m_suspended;
    QLineEdit* m_vendorName;
    QLineEdit* m_addressLine1;
    QLineEdit* m_addressLine2;
    QLineEdit* m_city;
    QLineEdit* m_stateProv;
    QLineEdit* m_zipCode;
    QLineEdit* m_country;
    QLineEdit* m_phone;
    QLineEdit* m_fax;
    QLineEdit* m_contact;
    QLineEdit* m_eMail;
    QLineEdit* m_webPage;
    QToolButton* m_phoneButton;
    QToolButton* m_eMailButton;
    QToolButton* m_webPageButton;
    QLineEdit* m_discPC;
    QLineEdit* m_discDays;
    QLineEdit* m_netDays;
    QLineEdit* m_delayDays;
    QLineEdit* m_taxNo;
    QLineEdit* m_defaultInvDescription;
    ui::LookupComboBox* m_currency;
    ui::LookupButton* m_currencyButton;
    QTableView* m_contactGrid;
    ui::RowTableModel<VendorContact>* m_contacts;
    QMenu* m_contactMenu;
    QAction* m_contactNew;
    QAction* m_contactEdit;
    QAction* m_contactDelete;
    QAction* m_contactPhone;
    QAction* m_contactEMail;
    ui::MemoEdit* m_notes;
};

} // namespace ap
