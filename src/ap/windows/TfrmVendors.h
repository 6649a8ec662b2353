#pragma once
// "Vendors": the vendor list by name or number, filtered by currency and suspension, with the
// vendor window, the delete rule, the vendor's invoices and cheques and the vendor list report.

#include "PartyListWindowOf.h"
#include "TfrmVendor.h"
#include "TfrmVendorsFilter.h"
#include "TfrmVendorsFind.h"
#include "Vendors.h"

namespace ap {

// The vendor rules and windows the vendor list runs on besides the vendor window's (Row and
// remove come with the party rules).
struct VendorListRules : VendorWindowRules {
    using Query = VendorListQuery;
    using Filter = TfrmVendorsFilter;
    using Find = TfrmVendorsFind;
    static constexpr auto PartyOf = &VendorListRow::vendor;
    static constexpr auto ByNumber = VendorOrder::ByNumber;
    static constexpr auto ByName = VendorOrder::ByName;
    static std::vector<VendorListRow> list(store::Database& db, const VendorListQuery& query)
    {
        return listVendors(db, query);
    }
};

class TfrmVendors : public ui::PartyListWindowOf<VendorListRules> {
    Q_OBJECT
public:
    enum Column { VendorNo, VendorName, Phone, Contact, Balance, ColumnCount };
    enum Sort { ByNumber, ByName };

    // printerIsA4: reports are laid out on A4 rather than the printer's default paper.
    TfrmVendors(const ui::WindowContext& context, bool printerIsA4 = false,
                QWidget* parent = nullptr);

    TfrmVendorsFilter* vendorsFilter() const { return filter(); }
    TfrmVendorsFind* vendorsFind() const { return find(); }
    // A vendor's payments are its cheques.
    QAction* chequesAction() const { return paymentsAction(); }
    void setChequesOpener(PartyListOpener opener) { setPaymentsOpener(std::move(opener)); }

protected:
    void print() override;
};

} // namespace ap
