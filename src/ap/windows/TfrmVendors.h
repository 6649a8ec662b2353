#pragma once
// "Vendors": the vendor list by name or number, filtered by currency and suspension, with the
// vendor window, the delete rule, the vendor's invoices and cheques and the vendor list report.

#include "PartyListWindowOf.h"
#include "TfrmVendor.h"
#include "TfrmVendorsFilter.h"
#include "TfrmVendorsFind.h"
#include "Vendors.h"

namespace ap {

class TfrmVendors
    : public ui::PartyListWindowOf<VendorRules, TfrmVendor, TfrmVendorsFilter, TfrmVendorsFind> {
    Q_OBJECT
public:
    enum Column { VendorNo, VendorName, Phone, Contact, Balance, ColumnCount };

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
