#pragma once
// One vendor: address, terms, currency, contacts and notes. A new vendor has its number taken
// from VendCtl before the window shows; the save checks, the currency change rule and the
// contacts' rules come from the vendor rules.

#include "PartyRecordWindowOf.h"
#include "Vendors.h"

class QLineEdit;

namespace ap {

class TfrmVendor;

// The vendor rules the vendor window runs on: the party rules (byId, save) and these.
struct VendorWindowRules : VendorRules {
    using Window = TfrmVendor;
    static constexpr auto ID = &Vendor::vendorID;
    static constexpr auto Number = &Vendor::vendorNo;
    static constexpr auto Name = &Vendor::vendorName;
    static constexpr auto currencyChangeRefusal = &ap::currencyChangeRefusal;
    static std::optional<Vendor> newParty(store::Database& db, const company::Company& company,
                                          store::BusyHandler& busy)
    {
        return newVendor(db, company, busy);
    }
};

class TfrmVendor : public ui::PartyRecordWindowOf<VendorWindowRules> {
    Q_OBJECT
public:
    enum Page { AddressPage, TermsPage, ContactsPage, NotesPage };

    // An existing vendor; createNew() takes a new vendor's numbers and opens on it.
    TfrmVendor(const ui::WindowContext& context, qint64 vendorID, QWidget* parent = nullptr)
        : TfrmVendor(context, Opening(vendorID), parent)
    {}
    // A new vendor as ap::newVendor started it (numbers taken, not saved yet).
    TfrmVendor(const ui::WindowContext& context, const Vendor& newVendor, QWidget* parent = nullptr)
        : TfrmVendor(context, Opening(newVendor), parent)
    {}

    // The vendor this window shows; 0 only while VendCtl gave no number.
    qint64 vendorID() const { return partyID(); }

    QLineEdit* vendorNo() const { return numberEdit(); }
    QLineEdit* vendorName() const { return nameEdit(); }
    QLineEdit* delayDays() const { return m_delayDays; }

protected:
    QString recordName() const override;

private:
    TfrmVendor(const ui::WindowContext& context, const Opening& opening, QWidget* parent);
    void build();
    QWidget* makeTermsPage();
    void load(const Vendor& vendor) override;
    std::variant<Vendor, core::Problem> edited() const override;

    QLineEdit* m_delayDays;
    QLineEdit* m_taxNo;
    QLineEdit* m_defaultInvDescription;
};

} // namespace ap
