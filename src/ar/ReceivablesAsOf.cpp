/*
 * Works out receivables as of a day or a period end from the invoices and the payments applied to
 * them, rather than from each invoice's stored Owing. agedReceivables builds one SQL statement
 * that joins each invoice to the sum its counting payments applied. It then walks the rows
 * customer by customer, turning applications made to invoices that do not count yet into one
 * unapplied-credit row per customer, and finally lets the reference helpers age the rows and apply
 * the minimums. customerHistories and statementsAsOf build on agedReceivables and on
 * statementHeads. receivableMovements reads what posted AR invoice and payment vouchers moved, by
 * period and GL account.
 */
#include "ReceivablesAsOf.h"

#include "Database.h"
#include "DocumentVouchers.h"
#include "PartyReportRows.h"
#include "Query.h"

#include <map>

using namespace Qt::StringLiterals;

namespace ar {

namespace {

using reference::AgedDocument;
using reference::AsOfCount;

// What a payment applies to an invoice: its payment, discount and write-off together.
const QString AppliedSql = QStringLiteral("coalesce(A.PaymentAmount, 0) + "
                                          "coalesce(A.DiscTakenAmount, 0) + "
                                          "coalesce(A.WriteOffAmount, 0)");

// Adds a LEFT JOIN to the posted-voucher keys of the given kind only when the count is limited to
// posted vouchers. Documents without a posted voucher stay in the rows with a null
// alias.DocumentID, and that is the key the counted conditions below are handed.
QString postedVoucherJoin(const AsOfCount& count, const gl::VoucheredKind& kind,
                          const QString& alias, const QString& key)
{
    // With no posted-voucher limit the join is left out entirely and an empty string goes into the
    // SQL.
    if (!count.postedVouchersOnly())
        return QString();
    return u" LEFT JOIN (" + reference::postedVoucherKeysSql(kind, count) + u") " + alias +
           u" ON " + alias + u".DocumentID = " + key;
}

// Invoices pass no posted-flag column (std::nullopt), while payments pass P.Posted; both pass
// their voucher alias's DocumentID.
QString invoiceCountedSql(const AsOfCount& count)
{
    return reference::countedSql(count, QStringLiteral("I.InvoiceDate"), std::nullopt,
                                 QStringLiteral("PI.DocumentID"));
}

QString paymentCountedSql(const AsOfCount& count)
{
    return reference::countedSql(count, QStringLiteral("P.PaymentDate"), QStringLiteral("P.Posted"),
                                 QStringLiteral("PP.DocumentID"));
}

QString paymentVoucherJoin(const AsOfCount& count)
{
    return postedVoucherJoin(count, gl::ARPaymentVouchers, QStringLiteral("PP"),
                             QStringLiteral("P.PaymentID"));
}

// The customer and currency filter, appended after an existing condition, so every query here that
// uses it has a WHERE before it.
QString selectionSql(const ReceivablesSelection& selection)
{
    return reference::partySelectionSql(QStringLiteral("C"), QStringLiteral("CustomerID"),
                                        selection.currencyID, selection.customerID);
}

// The invoices with what counting payments applied to them, in report order or by customer.
QString agedSql(const ReceivablesSelection& selection, const AsOfCount& count, AgedOrder order)
{
    // In ByCustomer order, the invoice number and description are selected as NULL and the rows
    // are sorted only by I.CustomerID, which is all the grouping loop below needs.
    const bool report = order == AgedOrder::Report;
    // Columns: 0 customer key, 1 number, 2 name, 3 invoice no, 4 date, 5 amount, 6 whether the
    // invoice counts, 7 amount applied by counting payments, 8 posted, 9 invoice rate, 10 currency
    // rate, 11 NetDays, 12 description. The WHERE keeps an invoice that counts, or one that does
    // not count yet but has applications from counting payments, because the latter make up the
    // customer's credit.
    return u"SELECT C.CustomerID, C.CustomerNo, C.CustomerName, " +
           (report ? u"I.InvoiceNo"_s : u"NULL"_s) +
           u", I.InvoiceDate, I.InvoiceAmount, CASE WHEN " + invoiceCountedSql(count) +
           u" THEN 1 ELSE 0 END, coalesce(S.Applied, 0), coalesce(I.Posted, 0), I.ExchangeRate, "
           u"Cu.ExchangeRate, I.NetDays, " +
           (report ? u"I.Description"_s : u"NULL"_s) +
           u" FROM ARInv I INNER JOIN Customer C ON I.CustomerID = C.CustomerID INNER JOIN "
           u"Currency Cu ON C.CurrencyID = Cu.CurrencyID" +
           postedVoucherJoin(count, gl::ARInvoiceVouchers, QStringLiteral("PI"),
                             QStringLiteral("I.ARInvoiceID")) +
           u" LEFT JOIN (SELECT A.ARInvoiceID, sum(" + AppliedSql +
           u") AS Applied FROM ARInvPmt A INNER JOIN ARPmt P ON P.PaymentID = A.PaymentID" +
           paymentVoucherJoin(count) + u" WHERE " + paymentCountedSql(count) +
           u" GROUP BY A.ARInvoiceID) S ON S.ARInvoiceID = I.ARInvoiceID WHERE (" +
           invoiceCountedSql(count) + u" OR S.Applied IS NOT NULL)" + selectionSql(selection) +
           (report ? u" ORDER BY upper(C.CustomerName), C.CustomerNo, C.CustomerID, I.InvoiceDate, "
                     u"I.InvoiceNo"_s
                   : u" ORDER BY I.CustomerID"_s);
}

// A null rate column becomes nullopt, so domesticAmount gets no rate rather than a zero.
std::optional<double> rateAt(const store::Query& read, int column)
{
    return read.isNull(column) ? std::nullopt : std::optional(read.real(column));
}

// Appends the customer's unapplied-credit row unless the credit is zero. The credit is negative,
// because the loop subtracts each application to a non-counting invoice: 150 applied to such an
// invoice gives a row owing -150. The row has no document number or date, and its home amount uses
// the currency rate read at the customer's first row.
void addCredit(std::vector<AgedDocument>& rows, const AgedDocument& party, core::Money credit,
               std::optional<double> rate)
{
    if (credit.isZero())
        return;
    AgedDocument row;
    row.partyID = party.partyID;
    row.partyNo = party.partyNo;
    row.partyName = party.partyName;
    row.unapplied = true;
    row.posted = true;
    row.owing = credit;
    row.exchangeRate = rate;
    row.domestic = reference::domesticAmount(credit, rate);
    rows.push_back(std::move(row));
}

} // namespace

// A period, when set, wins over the day and over postedOnly; otherwise the count is the
// selection's asOf day with no period.
reference::AsOfCount asOfCount(const ReceivablesSelection& selection)
{
    if (selection.asOfPeriod)
        return reference::asOfPeriodEnd(*selection.asOfPeriod);
    return AsOfCount{selection.asOf, std::nullopt, selection.postedOnly};
}

std::vector<AgedDocument> agedReceivables(store::Database& db,
                                          const ReceivablesSelection& selection,
                                          const AsOfCount& count, AgedOrder order)
{
    // In both orders, a customer's rows arrive together: Report sorts by name, number and then
    // CustomerID, and ByCustomer sorts by CustomerID. The control break below depends on this.
    store::Query read = db.query(agedSql(selection, count, order));
    std::vector<AgedDocument> rows;
    AgedDocument party;
    bool started = false;
    core::Money credit;
    std::optional<double> creditRate;
    while (read.next()) {
        const qint64 customerID = read.integer(0);
        // On a new customer, the previous one's credit is flushed first, and then the credit,
        // party texts and credit rate are reset from this row.
        if (!started || party.partyID != customerID) {
            if (started)
                addCredit(rows, party, credit, creditRate);
            started = true;
            credit = core::Money();
            party.partyID = customerID;
            party.partyNo = read.text(1);
            party.partyName = read.text(2);
            // The credit row's rate is the currency's rate (column 10), never an invoice's own
            // rate.
            creditRate = rateAt(read, 10);
        }
        const core::Money applied = read.money(7);
        // An invoice that does not count yet adds no row of its own. Its applications go to the
        // credit: a later invoice of 500 with 200 applied by a counting payment moves the credit
        // to -200.
        if (!read.boolean(6)) {
            credit -= applied;
            continue;
        }
        AgedDocument row;
        row.partyID = customerID;
        row.partyNo = party.partyNo;
        row.partyName = party.partyName;
        row.documentNo = read.text(3);
        row.description = read.text(12);
        row.date = read.date(4);
        // The due date is the invoice date plus NetDays; an invoice without a date gets no due
        // date.
        row.dueDate = row.date.isValid() ? row.date.addDays(read.toInt(11)) : QDate();
        row.amount = read.money(5);
        // Owing is the amount less what counting payments applied; an invoice of 1000 with 1000
        // applied gives 0 and is dropped.
        row.owing = row.amount - applied;
        if (row.owing.isZero())
            continue;
        row.posted = read.boolean(8);
        // The invoice's own stored rate is used when it has one, else the currency's current rate.
        row.exchangeRate = read.isNull(9) ? rateAt(read, 10) : rateAt(read, 9);
        row.domestic = reference::domesticAmount(row.owing, row.exchangeRate);
        rows.push_back(std::move(row));
    }
    // The last customer's credit is flushed after the loop, because no later row triggers the
    // break for it.
    if (started)
        addCredit(rows, party, credit, creditRate);
    // Rows are aged to the count's day; minimums are applied only after ageing, since the minimum
    // age is judged on aged rows.
    reference::ageDocuments(rows, count.date, selection.byDueDate);
    reference::keepPartiesOverMinimums(rows, selection.minOwing, selection.minDaysOld, count.date);
    return rows;
}

namespace {

// The invoices and payments of the customers between `from` and the count's day, by customer and
// date, invoices before payments on a day.
QString historyLinesSql(const ReceivablesSelection& selection, const AsOfCount& count,
                        const QDate& from)
{
    // The start day goes into the SQL as a quoted ISO date literal, not as a bound parameter.
    const QString since = u"'" + from.toString(Qt::ISODate) + u"'";
    // Kind 0 rows are invoices; kind 1 rows are payments, one per customer and payment, summing
    // their payment, discount and write-off applications. A payment is assigned to the customer of
    // the invoices it applied to. Ordering by Kind puts a day's invoices before its payments, and
    // DocumentKey settles ties.
    return u"SELECT D.CustomerID, D.Kind, D.Number, D.Date, D.Amount, D.Discount, D.WriteOff "
           u"FROM (SELECT I.CustomerID, 0 AS Kind, I.InvoiceNo AS Number, I.InvoiceDate AS Date, "
           u"I.InvoiceAmount AS Amount, 0 AS Discount, 0 AS WriteOff, I.ARInvoiceID AS "
           u"DocumentKey FROM ARInv I" +
           postedVoucherJoin(count, gl::ARInvoiceVouchers, QStringLiteral("PI"),
                             QStringLiteral("I.ARInvoiceID")) +
           u" WHERE " + invoiceCountedSql(count) + u" AND I.InvoiceDate >= " + since +
           u" UNION ALL SELECT I.CustomerID, 1, P.ChequeNo, P.PaymentDate, "
           u"sum(coalesce(A.PaymentAmount, 0)), sum(coalesce(A.DiscTakenAmount, 0)), "
           u"sum(coalesce(A.WriteOffAmount, 0)), P.PaymentID FROM ARInvPmt A INNER JOIN ARPmt P "
           u"ON P.PaymentID = A.PaymentID INNER JOIN ARInv I ON I.ARInvoiceID = A.ARInvoiceID" +
           paymentVoucherJoin(count) + u" WHERE " + paymentCountedSql(count) +
           u" AND P.PaymentDate >= " + since +
           u" GROUP BY I.CustomerID, P.PaymentID, P.ChequeNo, P.PaymentDate) D "
           u"INNER JOIN Customer C ON C.CustomerID = D.CustomerID INNER JOIN Currency Cu ON "
           u"Cu.CurrencyID = C.CurrencyID WHERE 1 = 1" +
           selectionSql(selection) + u" ORDER BY D.CustomerID, D.Date, D.Kind, D.DocumentKey";
}

// Returns each customer's lines in the query's order, keyed by customer; customers without
// movements since `from` have no entry.
std::map<qint64, std::vector<HistoryLine>> historyLines(store::Database& db,
                                                        const ReceivablesSelection& selection,
                                                        const AsOfCount& count, const QDate& from)
{
    store::Query read = db.query(historyLinesSql(selection, count, from));
    std::map<qint64, std::vector<HistoryLine>> lines;
    while (read.next()) {
        std::vector<HistoryLine>& customer = lines[read.integer(0)];
        const QString number = read.text(2);
        const QDate date = read.date(3);
        // An invoice becomes a single line whose amount is the invoice amount, a positive amount
        // for the balance.
        if (!read.boolean(1)) {
            customer.push_back({HistoryLine::Invoice, number, date, read.money(4), {}});
            continue;
        }
        // A payment splits into up to three negated lines. The Payment line is always written,
        // while discount and write-off lines appear only when non-zero: 90 paid with 10 discount
        // gives -90 and -10.
        const std::pair<HistoryLine::Kind, int> parts[] = {
            {HistoryLine::Payment, 4}, {HistoryLine::Discount, 5}, {HistoryLine::WriteOff, 6}};
        for (const auto& [kind, column] : parts) {
            if (kind == HistoryLine::Payment || !read.money(column).isZero())
                customer.push_back({kind, number, date, -read.money(column), {}});
        }
    }
    return lines;
}

// Sums every row's owing per customer, unapplied-credit rows included, so a credit lowers the
// total.
std::map<qint64, core::Money> owingByCustomer(const std::vector<AgedDocument>& rows)
{
    std::map<qint64, core::Money> owing;
    for (const AgedDocument& row : rows)
        owing[row.partyID] += row.owing;
    return owing;
}

} // namespace

std::vector<CustomerHistoryStatement> customerHistories(store::Database& db,
                                                        const ReceivablesSelection& selection,
                                                        const AsOfCount& closing, const QDate& from)
{
    // A period's count reads by day here, so that the opening and the lines count alike.
    const AsOfCount byDay{closing.date, std::nullopt, closing.postedVouchersOnly()};
    // The closing rows keep the selection's minimums, so customers below them are absent here.
    const std::vector<AgedDocument> closingRows = agedReceivables(db, selection, byDay);
    // The opening is read as of the day before `from` with the minimums cleared, so every customer
    // that owed anything has an opening balance whatever the selection's limits.
    ReceivablesSelection before = selection;
    before.minOwing = core::Money();
    before.minDaysOld = 0;
    const std::map<qint64, core::Money> opening = owingByCustomer(
        agedReceivables(db, before, AsOfCount{from.addDays(-1), std::nullopt, byDay.postedOnly}));
    const std::map<qint64, core::Money> closingOwing = owingByCustomer(closingRows);
    std::map<qint64, std::vector<HistoryLine>> lines = historyLines(db, selection, byDay, from);
    // When a minimum is set, a customer missing from the closing rows was removed by it and is
    // skipped below, even if it had an opening balance or movements.
    const bool minimums = !selection.minOwing.isZero() || selection.minDaysOld > 0;

    std::vector<CustomerHistoryStatement> result;
    for (CustomerStatement& head : statementHeads(db, selection)) {
        CustomerHistoryStatement statement;
        statement.customerID = head.customerID;
        const auto open = opening.find(head.customerID);
        const auto close = closingOwing.find(head.customerID);
        const auto moved = lines.find(head.customerID);
        if (minimums && close == closingOwing.end())
            continue;
        // A customer with no opening balance, no closing balance and no movements gets no
        // statement.
        if (open == opening.end() && close == closingOwing.end() && moved == lines.end())
            continue;
        statement.head = std::move(head);
        statement.opening = open == opening.end() ? core::Money() : open->second;
        statement.closing = close == closingOwing.end() ? core::Money() : close->second;
        // The running balance starts from the opening and adds each line in order: an opening of
        // 200, an invoice of +300 and a payment of -250 give balances of 500 and then 250.
        core::Money balance = statement.opening;
        if (moved != lines.end()) {
            for (HistoryLine& line : moved->second) {
                balance += line.amount;
                line.balance = balance;
            }
            statement.lines = std::move(moved->second);
        }
        // The aging columns are summed from this customer's closing rows, credits included, using
        // the column the ageing gave each row as the index.
        for (const AgedDocument& row : closingRows) {
            if (row.partyID == statement.customerID)
                statement.aging[static_cast<int>(row.column)] += row.owing;
        }
        result.push_back(std::move(statement));
    }
    return result;
}

// Statements are built only for customers that have both a statement head and at least one aged
// row; heads without rows are dropped.
std::vector<CustomerStatement> statementsAsOf(store::Database& db,
                                              const ReceivablesSelection& selection)
{
    std::map<qint64, std::vector<AgedDocument>> byCustomer;
    for (AgedDocument& row : agedReceivables(db, selection, asOfCount(selection)))
        byCustomer[row.partyID].push_back(std::move(row));
    std::vector<CustomerStatement> result;
    for (CustomerStatement& statement : statementHeads(db, selection)) {
        const auto rows = byCustomer.find(statement.customerID);
        if (rows == byCustomer.end())
            continue;
        for (const AgedDocument& row : rows->second) {
            StatementLine line;
            // A credit row carries a fixed description and no invoice amount, so the statement can
            // tell it apart from an invoice.
            line.description = row.unapplied ? QStringLiteral("Unapplied credit") : row.description;
            line.invoiceNo = row.documentNo;
            line.invoiceDate = row.date;
            if (!row.unapplied)
                line.invoiceAmount = row.amount;
            line.owing = row.owing;
            line.dueDate = row.dueDate;
            // The total includes the credit line, so it equals the customer's net owing.
            statement.total += line.owing;
            statement.lines.push_back(std::move(line));
        }
        result.push_back(std::move(statement));
    }
    return result;
}

// Each row is a period key (GLYear * 100 + GLPeriod, which sorts by year and then period), a GL
// account and an amount. An invoice takes the account of its voucher's highest-Seq detail whose
// GLAmount equals the invoice amount; if there is no such detail, max() is null and the invoice
// gives no row. A payment takes the account of detail Seq 1 and its negated applied total.
std::vector<reference::ControlMovement> receivableMovements(store::Database& db)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT J.GLYear * 100 + J.GLPeriod, D.GLAccountID, I.InvoiceAmount FROM JV J "
        "INNER JOIN ARInv I ON I.ARInvoiceID = J.ARInvoiceID INNER JOIN JVDet D ON D.JVID = J.JVID "
        "WHERE J.Source = 'AR' AND J.TransType = 'Inv' AND coalesce(J.Posted, 0) = 1 "
        "AND D.Seq = (SELECT max(X.Seq) FROM JVDet X WHERE X.JVID = J.JVID "
        "AND X.GLAmount = I.InvoiceAmount) "
        "UNION ALL SELECT J.GLYear * 100 + J.GLPeriod, D.GLAccountID, -S.Applied FROM JV J "
        "INNER JOIN (SELECT A.PaymentID, sum(coalesce(A.PaymentAmount, 0) + "
        "coalesce(A.DiscTakenAmount, 0) + coalesce(A.WriteOffAmount, 0)) AS Applied "
        "FROM ARInvPmt A GROUP BY A.PaymentID) S ON S.PaymentID = J.PaymentID "
        "INNER JOIN JVDet D ON D.JVID = J.JVID AND D.Seq = 1 "
        "WHERE J.Source = 'AR' AND J.TransType = 'Pmt' AND coalesce(J.Posted, 0) = 1"));
    std::vector<reference::ControlMovement> movements;
    while (read.next())
        movements.push_back({read.toInt(0), read.toInt(1), read.money(2)});
    return movements;
}

} // namespace ar
