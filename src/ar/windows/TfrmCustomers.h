#pragma once
// "Customers": the customer list by name or number, filtered by salesman, type, currency and
// suspension, with the customer window, the delete rule (jobs before invoices), the customer's
// invoices and payments and the customer list report.

#include "Customers.h"
#include "PartyListWindowOf.h"
#include "TfrmCustomer.h"
#include "TfrmCustomersFilter.h"
#include "TfrmCustomersFind.h"

namespace ar {

class TfrmCustomers : public ui::PartyListWindowOf<CustomerRules, TfrmCustomer, TfrmCustomersFilter,
                                                   TfrmCustomersFind> {
    Q_OBJECT
public:
    enum Column { CustomerNo, CustomerName, Contact, Phone, Balance, ColumnCount };

    // printerIsA4: reports are laid out on A4 rather than the printer's default paper.
    TfrmCustomers(const ui::WindowContext& context, bool printerIsA4 = false,
                  QWidget* parent = nullptr);

    TfrmCustomersFilter* customersFilter() const { return filter(); }
    TfrmCustomersFind* customersFind() const { return find(); }

protected:
    void print() override;
};

} // namespace ar
