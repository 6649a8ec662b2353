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

// The customer rules and windows the customer list runs on besides the customer window's (Row
// and remove come with the party rules).
struct CustomerListRules : CustomerWindowRules {
    using Query = CustomerListQuery;
    using Filter = TfrmCustomersFilter;
    using Find = TfrmCustomersFind;
    static constexpr auto PartyOf = &CustomerListRow::customer;
    static constexpr auto ByNumber = CustomerOrder::ByNumber;
    static constexpr auto ByName = CustomerOrder::ByName;
    static std::vector<CustomerListRow> list(store::Database& db, const CustomerListQuery& query)
    {
        return listCustomers(db, query);
    }
};

class TfrmCustomers : public ui::PartyListWindowOf<CustomerListRules> {
    Q_OBJECT
public:
    enum Column { CustomerNo, CustomerName, Contact, Phone, Balance, ColumnCount };
    enum Sort { ByNumber, ByName };

    // printerIsA4: reports are laid out on A4 rather than the printer's default paper.
    TfrmCustomers(const ui::WindowContext& context, bool printerIsA4 = false,
                  QWidget* parent = nullptr);

    TfrmCustomersFilter* customersFilter() const { return filter(); }
    TfrmCustomersFind* customersFind() const { return find(); }

protected:
    void print() override;
};

} // namespace ar
