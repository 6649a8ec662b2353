#include "Customers.h"

#include "ARMessages.h"
#include "Company.h"
#include "Database.h"
#include "DisplayTexts.h"
#include "Identifiers.h"
#include "PartyRecords.h"
#include "Query.h"
#include "TableLocks.h"
#include "WebPage.h"

namespace ar {

namespace {

using reference::countFor;
using reference::optionalInt;
using reference::optionalValue;

const QString CustomerColumns = QStringLiteral(
    "CustomerID, CustomerNo, CustomerName, AddressLine1, AddressLine2, City, StateProv, ZipCode, "
    "Country, Contact, Phone, Fax, EMail, WebPage, Tax1ID, Tax2ID, Tax1ExemptionNo, "
    "Tax2ExemptionNo, CurrencyID, CreditLimit, DiscPC, DiscDays, NetDays, COD, Suspended, "
    "PrintStatement, AllowBackorders, SalesmanID, CustomerTypeID, CustomerMessage, Notes, "
    "ShipToName, ShipToAddressLine1, ShipToAddressLine2, ShipToCity, ShipToStateProv, "
    "ShipToZipCode, ShipToCountry");

store::FieldValues customerFields(const Customer& c)
{
    return {
        {QStringLiteral("CustomerNo"), c.customerNo},
        {QStringLiteral("CustomerName"), c.customerName},
        {QStringLiteral("AddressLine1"), c.addressLine1},
        {QStringLiteral("AddressLine2"), c.addressLine2},
        {QStringLiteral("City"), c.city},
        {QStringLiteral("StateProv"), c.stateProv},
        {QStringLiteral("ZipCode"), c.zipCode},
        {QStringLiteral("Country"), c.country},
        {QStringLiteral("Contact"), c.contact},
        {QStringLiteral("Phone"), c.phone},
        {QStringLiteral("Fax"), c.fax},
        {QStringLiteral("EMail"), c.eMail},
        {QStringLiteral("WebPage"), c.webPage},
        {QStringLiteral("Tax1ID"), store::optionalId(c.tax1ID)},
        {QStringLiteral("Tax2ID"), store::optionalId(c.tax2ID)},
        {QStringLiteral("Tax1ExemptionNo"), c.tax1ExemptionNo},
        {QStringLiteral("Tax2ExemptionNo"), c.tax2ExemptionNo},
        {QStringLiteral("CurrencyID"), store::optionalId(c.currencyID)},
        {QStringLiteral("CreditLimit"), optionalValue(c.creditLimit)},
        {QStringLiteral("DiscPC"), optionalValue(c.discPC)},
        {QStringLiteral("DiscDays"), optionalValue(c.discDays)},
        {QStringLiteral("NetDays"), optionalValue(c.netDays)},
        {QStringLiteral("COD"), c.cod},
        {QStringLiteral("Suspended"), c.suspended},
        {QStringLiteral("PrintStatement"), c.printStatement},
        {QStringLiteral("AllowBackorders"), c.allowBackorders},
        {QStringLiteral("SalesmanID"), store::optionalId(c.salesmanID)},
        {QStringLiteral("CustomerTypeID"), store::optionalId(c.customerTypeID)},
        {QStringLiteral("CustomerMessage"), c.customerMessage},
        {QStringLiteral("Notes"), c.notes},
        {QStringLiteral("ShipToName"), c.shipToName},
        {QStringLiteral("ShipToAddressLine1"), c.shipToAddressLine1},
        {QStringLiteral("ShipToAddressLine2"), c.shipToAddressLine2},
        {QStringLiteral("ShipToCity"), c.shipToCity},
        {QStringLiteral("ShipToStateProv"), c.shipToStateProv},
        {QStringLiteral("ShipToZipCode"), c.shipToZipCode},
        {QStringLiteral("ShipToCountry"), c.shipToCountry},
    };
}

Customer customerFromRow(const store::Query& read)
{
    Customer c;
    int column = 0;
    const auto text = [&] {
        return read.text(column++);
    };
    const auto id = [&] {
        return read.optionalInt(column++);
    };
    const auto flag = [&] {
        return read.boolean(column++);
    };
    c.customerID = read.integer(column++);
    c.customerNo = text();
    c.customerName = text();
    c.addressLine1 = text();
    c.addressLine2 = text();
    c.city = text();
    c.stateProv = text();
    c.zipCode = text();
    c.country = text();
    c.contact = text();
    c.phone = text();
    c.fax = text();
    c.eMail = text();
    c.webPage = text();
    c.tax1ID = id();
    c.tax2ID = id();
    c.tax1ExemptionNo = text();
    c.tax2ExemptionNo = text();
    c.currencyID = id();
    c.creditLimit = read.optionalMoney(column++);
    if (!read.isNull(column))
        c.discPC = read.real(column);
    ++column;
    c.discDays = optionalInt(read, column++);
    c.netDays = optionalInt(read, column++);
    c.cod = flag();
    c.suspended = flag();
    c.printStatement = flag();
    c.allowBackorders = flag();
    c.salesmanID = id();
    c.customerTypeID = id();
    c.customerMessage = text();
    c.notes = text();
    c.shipToName = text();
    c.shipToAddressLine1 = text();
    c.shipToAddressLine2 = text();
    c.shipToCity = text();
    c.shipToStateProv = text();
    c.shipToZipCode = text();
    c.shipToCountry = text();
    return c;
}

const reference::PartyTable& customerTable()
{
    static const reference::PartyTable customers{QStringLiteral("Customer"),
                                                 QStringLiteral("CustomerID"),
                                                 QStringLiteral("CustomerNo"),
                                                 CustomerColumns,
                                                 QStringLiteral("CBalance"),
                                                 QStringLiteral("CContact"),
                                                 messages::CustomerNoExists,
                                                 store::counters::CustomerID,
                                                 store::counters::CustomerNo,
                                                 messages::CustomerControlBusy,
                                                 "SELECT count(*) FROM ARInv WHERE CustomerID = ?",
                                                 messages::CurrencyCannotChange};
    return customers;
}

std::optional<core::Problem> validateCustomer(store::Database& db, const Customer& customer,
                                              const std::optional<Customer>& original)
{
    if (customer.customerNo.trimmed().isEmpty())
        return core::Problem{messages::CustomerNoRequired, QStringLiteral("CustomerNo")};
    if (customer.customerName.trimmed().isEmpty())
        return core::Problem{messages::CustomerNameRequired, QStringLiteral("CustomerName")};
    if (!customer.currencyID)
        return core::Problem{messages::CurrencyRequired, QStringLiteral("CurrencyID")};
    if (customer.salesmanID && countFor(db, "SELECT count(*) FROM Salesman WHERE SalesmanID = ?",
                                        *customer.salesmanID) == 0)
        return core::Problem{messages::SalesmanNoLongerExists, QStringLiteral("SalesmanID")};
    if (customer.customerTypeID &&
        countFor(db, "SELECT count(*) FROM CusType WHERE CustomerTypeID = ?",
                 *customer.customerTypeID) == 0)
        return core::Problem{messages::CustomerTypeNoLongerExists,
                             QStringLiteral("CustomerTypeID")};
    if (countFor(db, "SELECT count(*) FROM Currency WHERE CurrencyID = ?", *customer.currencyID) ==
        0)
        return core::Problem{messages::CurrencyNoLongerExists, QStringLiteral("CurrencyID")};
    // The same tax twice would charge it twice on every invoice.
    if (customer.tax2ID && customer.tax2ID == customer.tax1ID)
        return core::Problem{messages::Tax2SameAsTax1, QStringLiteral("Tax2ID")};
    if (std::optional<core::Problem> problem = reference::webPageRefusal(customer.webPage))
        return problem;
    if (original)
        return CustomerRules::currencyChangeRefusal(db, *original, customer.currencyID);
    return std::nullopt;
}

std::optional<core::Problem> customerDeleteRefusal(store::Database& db, const Customer& customer)
{
    const auto refusal = [&](const QString& reason) {
        return core::Problem{
            messages::unableToDeleteCustomer(customer.customerNo, customer.customerName, reason),
            QString()};
    };
    if (countFor(db, "SELECT count(*) FROM Job WHERE CustomerID = ?", customer.customerID) > 0)
        return refusal(messages::JobsExist);
    if (countFor(db, "SELECT count(*) FROM ARInv WHERE CustomerID = ?", customer.customerID) > 0)
        return refusal(messages::InvoicesExistForCustomer);
    return std::nullopt;
}

std::vector<CustomerListRow> customerListRows(store::Database& db, const CustomerListQuery& query)
{
    QString sql = u"SELECT C." +
                  QString(CustomerColumns).replace(QStringLiteral(", "), QStringLiteral(", C.")) +
                  u", B.Balance FROM Customer C LEFT JOIN CBalance B ON B.CustomerID = "
                  u"C.CustomerID WHERE 1 = 1";
    QList<int> values;
    // In the order the filter joins them.
    for (const auto& [id, field] : {std::pair{query.salesmanID, "SalesmanID"},
                                    std::pair{query.customerTypeID, "CustomerTypeID"},
                                    std::pair{query.currencyID, "CurrencyID"}}) {
        if (!id)
            continue;
        sql += u" AND C." + QString::fromLatin1(field) + u" = ?";
        values << *id;
    }
    if (query.suspended == CustomerSuspended::Yes)
        sql += u" AND C.Suspended = 1";
    else if (query.suspended == CustomerSuspended::No)
        sql += u" AND COALESCE(C.Suspended, 0) = 0";
    sql += query.order == CustomerOrder::ByName
               ? QStringLiteral(" ORDER BY C.CustomerName COLLATE UNICODE_NOCASE, C.CustomerID")
               : QStringLiteral(" ORDER BY C.CustomerNo COLLATE UNICODE_NOCASE, C.CustomerID");
    store::Query read = db.query(sql);
    for (int i = 0; i < values.size(); ++i)
        read.bindInteger(i + 1, values[i]);
    std::vector<CustomerListRow> rows;
    const int balanceColumn = read.columnCount() - 1;
    while (read.next())
        rows.push_back(CustomerListRow{customerFromRow(read), read.optionalMoney(balanceColumn)});
    return rows;
}

} // namespace

const reference::PartyKind<Customer, CustomerListRow, CustomerListQuery> customerKind{
    &customerTable,
    &Customer::customerID,
    &Customer::customerNo,
    &Customer::customerName,
    &CustomerListRow::customer,
    &customerFields,
    &customerFromRow,
    &validateCustomer,
    &customerDeleteRefusal,
    &messages::customerNotFound,
    &messages::nameNotFound,
    &customerListRows};

QString customerAddress(const Customer& customer)
{
    return core::Address(core::AddressLines{customer.addressLine1, customer.addressLine2,
                                            customer.city, customer.stateProv, customer.zipCode,
                                            customer.country});
}

} // namespace ar

template struct reference::PartyRules<ar::Customer, ar::CustomerListRow, ar::CustomerListQuery,
                                      ar::customerKind>;
