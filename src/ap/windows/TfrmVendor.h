#pragma once
// One vendor: address, terms, currency, contacts and notes. A new vendor has its number taken
// from VendCtl before the window shows; the save checks, the currency change rule and the
// contacts' rules come from the vendor rules.

#include "PartyRecordWindowOf.h"
#include "Vendors.h"

class QLineEdit;

namespace ap {

class TfrmVendor : public ui::PartyRecordWindowOf<VendorRules, TfrmVendor> {
    Q_OBJECT
public:
    enum Page { AddressPage, TermsPage, ContactsPage, NotesPage };

    // An existing vendor by its VendorID, or a new vendor as ap::newVendor started it (numbers
    // taken, not saved yet); createNew() takes a new vendor's numbers and opens on it.
    TfrmVendor(const ui::WindowContext& context, const Opening& opening, QWidget* parent = nullptr);

    // The vendor this window shows; 0 only while VendCtl gave no number.
    qint64 vendorID() const { return partyID(); }

    QLineEdit* vendorNo() const { return numberEdit(); }
    QLineEdit* vendorName() const { return nameEdit(); }
    QLineEdit* delayDays() const { return m_delayDays; }

protected:
    QString recordName() const override;

private:
    void build();
    QWidget* makeTermsPage();
    void load(const Vendor& vendor) override;
    std::variant<Vendor, core::Problem> edited() const override;

    QLineEdit* m_delayDays;
    QLineEdit* m_taxNo;
    QLineEdit* m_defaultInvDescription;
};

} // namespace ap
