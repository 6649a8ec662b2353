#pragma once

// Books for the receivables tests: the payables books (chart, three currencies) plus sales and
// tax accounts, two taxes, a salesman, a customer type and helpers that write customers as plain
// rows.

#include "APBooks.h"
#include "Customers.h"

namespace artest {

using gltest::money;

// Accounts added: 8 "4100" Service sales, 9 "2200" GST payable, 10 "2210" PST payable.
// Taxes: 1 "GST" 5% code G, 2 "PST" 8% code P. Salesman 1 Ann Lee; customer type 1 Retail.
class ARBooks : public aptest::APBooks {
public:
    ARBooks()
    {
        db().execute(QStringLiteral(
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType, Suspended) "
            "VALUES (8, '4100', 'Service sales', 3, 0), (9, '2200', 'GST payable', 1, 0), "
            "(10, '2210', 'PST payable', 1, 0);"
            "INSERT INTO Tax (TaxID, TaxName, Rate, TaxCode, TaxDescription, TaxGLAccountID) "
            "VALUES (1, 'GST', 5, 'G', 'GST', 9), (2, 'PST', 8, 'P', 'PST', 10);"
            "INSERT INTO Salesman (SalesmanID, LastName, FirstName) VALUES (1, 'Lee', 'Ann');"
            "INSERT INTO CusType (CustomerTypeID, TypeName) VALUES (1, 'Retail');"));
    }

    void addCustomer(qint64 customerID, const QString& customerNo, int currencyID,
                     const QString& name = QString())
    {
        store::Query insert = db().query(
            QStringLiteral("INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, "
                           "CurrencyID, COD, Suspended, PrintStatement, AllowBackorders) "
                           "VALUES (?, ?, ?, ?, 0, 0, 1, 0)"));
        insert.bindInteger(1, customerID)
            .bindText(2, customerNo)
            .bindText(3, name.isEmpty() ? u"Customer " + customerNo : name)
            .bindInteger(4, currencyID);
        insert.exec();
    }
};

} // namespace artest
