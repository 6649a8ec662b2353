/*
 * Gathers the customer facts that the shared party rules run on into customerKind. These are the
 * table and counter names, the mapping of fields in both directions, the extra save and delete
 * checks, the messages and the list query. The explicit instantiation at the end builds PartyRules
 * for customers in this file. customerFields, customerFromRow and customerListRows all depend on
 * the column order of CustomerColumns, with the address block read right after the number and
 * name.
 */
#include "Customers.h"

#include "ARMessages.h"
#include "Database.h"
#include "DisplayTexts.h"
#include "Identifiers.h"
#include "PartyRecords.h"
#include "Query.h"

namespace ar {

namespace {

using reference::countFor;
using reference::optionalInt;
using reference::optionalValue;

// customerFromRow reads these by position and customerListRows qualifies each with "C.", so
// reordering a column means changing the reads as well.
const QString CustomerColumns = QStringLiteral(
    "CustomerID, CustomerNo, CustomerName, AddressLine1, AddressLine2, City, StateProv, ZipCode, "
    "Country, Contact, Phone, Fax, EMail, WebPage, Tax1ID, Tax2ID, Tax1ExemptionNo, "
    "Tax2ExemptionNo, CurrencyID, CreditLimit, DiscPC, DiscDays, NetDays, COD, Suspended, "
    "PrintStatement, AllowBackorders, SalesmanID, CustomerTypeID, CustomerMessage, Notes, "
    "ShipToName, ShipToAddressLine1, ShipToAddressLine2, ShipToCity, ShipToStateProv, "
    "ShipToZipCode, ShipToCountry");

// CustomerID is left out because the key is handled apart from the written fields. Unset IDs and
// optional values go through optionalId and optionalValue, so they can be stored as nulls.
store::FieldValues customerFields(const Customer& c)
{
    store::FieldValues fields{
        {QStringLiteral("CustomerNo"), c.customerNo},
        {QStringLiteral("CustomerName"), c.customerName},
    };
    reference::addAddressFields(fields, c);
    fields.insert(fields.end(),
                  {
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
                  });
    return fields;
}

// One running column index is shared by the lambdas and by readAddress. readAddress returns the
// index after the address block, so each read takes the next column in CustomerColumns order.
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
    column = reference::readAddress(read, column, c);
    c.tax1ID = id();
    c.tax2ID = id();
    c.tax1ExemptionNo = text();
    c.tax2ExemptionNo = text();
    c.currencyID = id();
    c.creditLimit = read.optionalMoney(column++);
    // DiscPC is only read when not null, but the index moves on either way, so DiscDays and the
    // later columns stay aligned.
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

// Built once on first use; invoiceCount counts a customer's ARInv rows, and the message fields
// give the texts the shared rules show for each refusal.
const reference::PartyTable& customerTable()
{
    static const reference::PartyTable customers{
        .table = QStringLiteral("Customer"),
        .keyField = QStringLiteral("CustomerID"),
        .numberField = QStringLiteral("CustomerNo"),
        .nameField = QStringLiteral("CustomerName"),
        .columns = CustomerColumns,
        .balanceTable = QStringLiteral("CBalance"),
        .contactTable = QStringLiteral("CContact"),
        .numberExists = messages::CustomerNoExists,
        .idCounter = store::counters::CustomerID,
        .numberCounter = store::counters::CustomerNo,
        .controlBusy = messages::CustomerControlBusy,
        .invoiceCount = "SELECT count(*) FROM ARInv WHERE CustomerID = ?",
        .currencyCannotChange = messages::CurrencyCannotChange,
        .numberRequired = messages::CustomerNoRequired,
        .nameRequired = messages::CustomerNameRequired,
        .currencyRequired = messages::CurrencyRequired,
        .currencyGone = messages::CurrencyNoLongerExists};
    return customers;
}

// The salesman and customer type the customer names, when it names them, still there.
std::optional<core::Problem> lookupRefusal(store::Database& db, const Customer& customer)
{
    // The salesman is checked before the customer type, so only the first missing one is reported;
    // an unset reference is not looked up.
    if (customer.salesmanID && countFor(db, "SELECT count(*) FROM Salesman WHERE SalesmanID = ?",
                                        *customer.salesmanID) == 0)
        return core::Problem{messages::SalesmanNoLongerExists, QStringLiteral("SalesmanID")};
    if (customer.customerTypeID &&
        countFor(db, "SELECT count(*) FROM CusType WHERE CustomerTypeID = ?",
                 *customer.customerTypeID) == 0)
        return core::Problem{messages::CustomerTypeNoLongerExists,
                             QStringLiteral("CustomerTypeID")};
    return std::nullopt;
}

// Refused only when Tax 2 is set and equals Tax 1, so Tax 1 = 3 and Tax 2 = 3 is refused, while an
// unset Tax 2 is accepted whatever Tax 1 is.
std::optional<core::Problem> taxRefusal(store::Database&, const Customer& customer)
{
    // The same tax twice would charge it twice on every invoice.
    if (customer.tax2ID && customer.tax2ID == customer.tax1ID)
        return core::Problem{messages::Tax2SameAsTax1, QStringLiteral("Tax2ID")};
    return std::nullopt;
}

// Jobs are counted before invoices, so a customer with both is refused for its jobs. The message
// names the customer's number and name and points at no field.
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
    // Replacing ", " with ", C." qualifies every column after the first, which gets its "C." from
    // the prefix. B.Balance is appended last, and "WHERE 1 = 1" lets each filter start with "
    // AND".
    QString sql = u"SELECT C." +
                  QString(CustomerColumns).replace(QStringLiteral(", "), QStringLiteral(", C.")) +
                  u", B.Balance FROM Customer C LEFT JOIN CBalance B ON B.CustomerID = "
                  u"C.CustomerID WHERE 1 = 1";
    // Bound in the order their placeholders were appended, starting at 1.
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
    // No treats a null Suspended as not suspended; Yes matches only 1; All adds no condition.
    if (query.suspended == CustomerSuspended::Yes)
        sql += u" AND C.Suspended = 1";
    else if (query.suspended == CustomerSuspended::No)
        sql += u" AND COALESCE(C.Suspended, 0) = 0";
    // CustomerID breaks ties, so customers with the same name or number always come in the same
    // order.
    sql += query.order == CustomerOrder::ByName
               ? QStringLiteral(" ORDER BY C.CustomerName COLLATE UNICODE_NOCASE, C.CustomerID")
               : QStringLiteral(" ORDER BY C.CustomerNo COLLATE UNICODE_NOCASE, C.CustomerID");
    store::Query read = db.query(sql);
    for (int i = 0; i < values.size(); ++i)
        read.bindInteger(i + 1, values[i]);
    std::vector<CustomerListRow> rows;
    // Balance is the last column selected; the LEFT JOIN leaves it null for a customer without a
    // CBalance row.
    const int balanceColumn = read.columnCount() - 1;
    while (read.next())
        rows.push_back(CustomerListRow{customerFromRow(read), read.optionalMoney(balanceColumn)});
    return rows;
}

} // namespace

// The facts PartyRules runs on for customers; ownRefusal is the Tax 2 check and list is the
// filtered query above.
const reference::PartyKind<Customer, CustomerListRow, CustomerListQuery> customerKind{
    .table = &customerTable,
    .id = &Customer::customerID,
    .number = &Customer::customerNo,
    .name = &Customer::customerName,
    .partyOf = &CustomerListRow::customer,
    .fields = &customerFields,
    .fromRow = &customerFromRow,
    .lookupRefusal = &lookupRefusal,
    .ownRefusal = &taxRefusal,
    .deleteRefusal = &customerDeleteRefusal,
    .notFound = &messages::customerNotFound,
    .nameNotFound = &messages::nameNotFound,
    .list = &customerListRows};

// The customer's address block formatted as one text; the ship-to fields are not part of it.
QString customerAddress(const Customer& customer)
{
    return core::Address(core::AddressLines{customer.addressLine1, customer.addressLine2,
                                            customer.city, customer.stateProv, customer.zipCode,
                                            customer.country});
}

} // namespace ar

// Instantiated here so the rules for customers are compiled once, in this file, where customerKind
// is defined.
template struct reference::PartyRules<ar::Customer, ar::CustomerListRow, ar::CustomerListQuery,
                                      ar::customerKind>;
