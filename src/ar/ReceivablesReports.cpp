/*
 * Reads the AR report rows from each invoice's stored Owing: the aged trial balance, AR history
 * for a GL period, open-item statements and statement heads. customersKept works out once which
 * customers pass the minimum owing and minimum age over all their open invoices, and agedInvoices
 * and statements then skip other customers row by row. StatementHeadColumns and statementHead
 * share one column layout, so statementHeads and statements fill their heads alike. readsDocuments
 * tells a caller when stored Owing cannot answer and the owing must be worked out from the
 * documents.
 */
#include "ReceivablesReports.h"

#include "Database.h"
#include "PartyReportRows.h"
#include "Query.h"

#include <map>
#include <set>

namespace ar {

namespace {

QString selectionSql(const ReceivablesSelection& selection)
{
    return reference::partySelectionSql(QStringLiteral("C"), QStringLiteral("CustomerID"),
                                        selection.currencyID, selection.customerID);
}

// The customers a minimum owing or a minimum age leaves in, judged over all their open invoices;
// nullopt when neither is set.
std::optional<std::set<qint64>> customersKept(store::Database& db,
                                              const ReceivablesSelection& selection)
{
    // With neither minimum set there is no filter, and isKept then keeps every customer.
    if (selection.minOwing.isZero() && selection.minDaysOld == 0)
        return std::nullopt;
    // Reads every customer's total owing and oldest open invoice date, unfiltered by the
    // selection; the set is only consulted for the customers the report reads.
    store::Query read =
        db.query(QStringLiteral("SELECT CustomerID, sum(Owing), min(InvoiceDate) FROM ARInv WHERE "
                                "coalesce(Owing, 0) <> 0 GROUP BY CustomerID"));
    std::set<qint64> kept;
    while (read.next()) {
        // Totals are net over the open invoices, so an invoice with a negative Owing lowers the
        // customer's sum.
        const bool owesEnough = selection.minOwing.isZero() || read.money(1) >= selection.minOwing;
        // The age is counted from the oldest open invoice to asOf; with a minimum of 30, an oldest
        // invoice 40 days back passes. A null oldest date fails whenever a minimum age is set.
        const bool oldEnough =
            selection.minDaysOld == 0 ||
            (read.date(2).isValid() && read.date(2).daysTo(selection.asOf) >= selection.minDaysOld);
        if (owesEnough && oldEnough)
            kept.insert(read.integer(0));
    }
    return kept;
}

bool isKept(const std::optional<std::set<qint64>>& kept, qint64 customerID)
{
    return !kept || kept->count(customerID) > 0;
}

// City "X", state "Y" and zip "Z" give "X, Y     Z" (five spaces before the zip); an empty state
// also drops its comma.
QString cityLine(const QString& city, const QString& stateProv, const QString& zipCode)
{
    QString line = city;
    if (!stateProv.isEmpty())
        line += u", " + stateProv;
    if (!zipCode.isEmpty())
        line += u"     " + zipCode;
    return line;
}

// The statement's head from the customer's key, number, name, address lines (1, 2, city, state,
// zip code, country), currency name and message at `first` on.
CustomerStatement statementHead(const store::Query& read, int first)
{
    CustomerStatement statement;
    statement.customerID = read.integer(first);
    statement.customerNo = read.text(first + 1);
    statement.customerName = read.text(first + 2);
    statement.address << read.text(first + 3);
    if (!read.text(first + 4).isEmpty())
        statement.address << read.text(first + 4);
    statement.address << cityLine(read.text(first + 5), read.text(first + 6), read.text(first + 7))
                      << read.text(first + 8);
    statement.currencyName = read.text(first + 9);
    statement.customerMessage = read.text(first + 10);
    return statement;
}

// The order must match statementHead's offsets 0 to 10; the statement query's invoice columns
// start at 11 because of this.
const QString StatementHeadColumns = QStringLiteral(
    "C.CustomerID, C.CustomerNo, C.CustomerName, C.AddressLine1, C.AddressLine2, C.City, "
    "C.StateProv, C.ZipCode, C.Country, Cu.CurrencyName, C.CustomerMessage");

// A run for a chosen customer ignores PrintStatement; a run for every customer keeps only those
// whose flag is 1.
QString statementCustomersSql(const ReceivablesSelection& selection)
{
    QString sql =
        selection.customerID ? QString() : QStringLiteral(" AND coalesce(C.PrintStatement, 0) = 1");
    return sql + selectionSql(selection);
}

} // namespace

// Any one of the three settings forces the owing to be read from the documents; only today's
// stored Owing can be trusted as is.
bool readsDocuments(const ReceivablesSelection& selection)
{
    return selection.asOfPeriod || selection.postedOnly || selection.asOf != selection.today;
}

// The LEFT JOIN keeps customers that have no currency row. The sort matches statements' own sort
// by name and number.
std::vector<CustomerStatement> statementHeads(store::Database& db,
                                              const ReceivablesSelection& selection)
{
    store::Query read = db.query(u"SELECT " + StatementHeadColumns +
                                 u" FROM Customer C LEFT JOIN Currency Cu ON Cu.CurrencyID = "
                                 u"C.CurrencyID WHERE 1 = 1" +
                                 statementCustomersSql(selection) +
                                 u" ORDER BY upper(C.CustomerName), C.CustomerNo, C.CustomerID");
    std::vector<CustomerStatement> heads;
    while (read.next())
        heads.push_back(statementHead(read, 0));
    return heads;
}

// 30 gives Current, 31 Over30, 61 Over60 and 91 Over90. Negative ages, such as invoices dated
// after asOf, fall to Current.
AgeColumn ageColumn(qint64 age)
{
    if (age > 90)
        return Over90;
    if (age > 60)
        return Over60;
    if (age <= 30)
        return Current;
    return Over30;
}

std::vector<AgedInvoice> agedInvoices(store::Database& db, const ReceivablesSelection& selection)
{
    const std::optional<std::set<qint64>> kept = customersKept(db, selection);
    store::Query read =
        db.query(u"SELECT C.CustomerID, C.CustomerNo, C.CustomerName, I.InvoiceNo, I.InvoiceDate, "
                 u"I.InvoiceAmount, I.Owing, coalesce(I.Posted, 0), Cu.ExchangeRate FROM ARInv I "
                 u"INNER JOIN Customer C ON I.CustomerID = C.CustomerID INNER JOIN Currency Cu ON "
                 u"C.CurrencyID = Cu.CurrencyID WHERE coalesce(I.Owing, 0) <> 0" +
                 selectionSql(selection) +
                 u" ORDER BY upper(C.CustomerName), C.CustomerNo, I.InvoiceDate, I.InvoiceNo");
    std::vector<AgedInvoice> rows;
    while (read.next()) {
        const qint64 customerID = read.integer(0);
        if (!isKept(kept, customerID))
            continue;
        AgedInvoice row;
        row.customerID = customerID;
        row.customerNo = read.text(1);
        row.customerName = read.text(2);
        row.invoiceNo = read.text(3);
        row.invoiceDate = read.date(4);
        row.invoiceAmount = read.money(5);
        row.owing = read.money(6);
        row.posted = read.boolean(7);
        // A null currency rate leaves exchangeRate unset rather than zero.
        if (!read.isNull(8))
            row.exchangeRate = read.real(8);
        // An invoice without a date gets age 0 and so lands in Current.
        row.age = row.invoiceDate.isValid() ? row.invoiceDate.daysTo(selection.asOf) : 0;
        row.column = ageColumn(row.age);
        row.domestic = reference::domesticAmount(row.owing, row.exchangeRate);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CustomerHistory> arHistory(store::Database& db, const ReceivablesSelection& selection,
                                       core::GLPeriod period)
{
    // The four placeholders are year and period twice, once for invoices and once for payments.
    // Payments contribute their whole ChequeAmount, not what they applied.
    return reference::readPartyHistory(
        db,
        u"SELECT C.CustomerNo, C.CustomerName, D.IsPayment, D.Number, D.Date, D.Amount FROM ("
        u"SELECT CustomerID, 0 AS IsPayment, InvoiceNo AS Number, InvoiceDate AS Date, "
        u"InvoiceAmount AS Amount FROM ARInv WHERE GLYear = ? AND GLPeriod = ? "
        u"UNION ALL SELECT CustomerID, 1, ChequeNo, PaymentDate, ChequeAmount FROM ARPmt "
        u"WHERE GLYear = ? AND GLPeriod = ?) D "
        u"INNER JOIN Customer C ON C.CustomerID = D.CustomerID WHERE 1 = 1" +
            selectionSql(selection) +
            u" ORDER BY upper(C.CustomerName), C.CustomerNo, C.CustomerID, D.IsPayment, D.Number",
        period);
}

std::vector<CustomerStatement> statements(store::Database& db,
                                          const ReceivablesSelection& selection)
{
    const std::optional<std::set<qint64>> kept = customersKept(db, selection);
    const QString sql = u"SELECT " + StatementHeadColumns +
                        u", I.Description, I.InvoiceNo, I.InvoiceDate, I.InvoiceAmount, I.Owing, "
                        u"I.NetDays FROM ARInv I INNER JOIN Customer C ON I.CustomerID = "
                        u"C.CustomerID LEFT JOIN Currency Cu ON Cu.CurrencyID = C.CurrencyID "
                        u"WHERE coalesce(I.Owing, 0) <> 0" +
                        statementCustomersSql(selection) +
                        u" ORDER BY upper(C.CustomerName), C.CustomerNo, I.InvoiceDate, "
                        u"I.InvoiceNo";
    store::Query read = db.query(sql);
    std::vector<CustomerStatement> result;
    // The empty-result test starts the first statement even when a customer key equals the initial
    // 0.
    qint64 lastCustomer = 0;
    while (read.next()) {
        const qint64 customerID = read.integer(0);
        if (!isKept(kept, customerID))
            continue;
        // A new head is added whenever the customer changes from the previous row; the sort keeps
        // each customer's invoices together for this.
        if (result.empty() || customerID != lastCustomer) {
            result.push_back(statementHead(read, 0));
            lastCustomer = customerID;
        }
        CustomerStatement& statement = result.back();
        StatementLine line;
        line.description = read.text(11);
        line.invoiceNo = read.text(12);
        line.invoiceDate = read.date(13);
        line.invoiceAmount = read.money(14);
        line.owing = read.money(15);
        // The due date is the invoice date plus NetDays, and none when the invoice has no date.
        line.dueDate =
            line.invoiceDate.isValid() ? line.invoiceDate.addDays(read.toInt(16)) : QDate();
        statement.total += line.owing;
        statement.lines.push_back(std::move(line));
    }
    return result;
}

} // namespace ar
