// Receivables as of a day or a period end, worked out from the invoices and payments: what a
// payment leaves owing from its day on, the age columns at their edges by invoice and by due
// date, posted documents only with a payment to an unposted invoice as a credit, and a statement
// with history that adds up.

#include "ReceivablesAsOf.h"
#include "PaymentBooks.h"
#include "TrptReceivables.h"

#include "AgedChartRows.h"
#include "CsvExport.h"
#include "TitleChartPlace.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using artest::money;
using reference::AgedDocument;
using reference::AgingColumn;

constexpr qint64 Adams = 20000;

class AsOfBooks : public artest::PaymentBooks {
public:
    void markPaymentPosted(qint64 paymentID)
    {
        store::Query update =
            db().query(QStringLiteral("UPDATE ARPmt SET Posted = 1 WHERE PaymentID = ?"));
        update.bindInteger(1, paymentID);
        update.exec();
    }

    // The voucher of an invoice (Inv) or payment (Pmt), posted or not, in the document's period.
    void voucher(qint64 jvid, const QString& transType, qint64 documentID, core::GLPeriod period,
                 bool posted)
    {
        store::Query insert = db().query(
            u"INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, Posted, " +
            (transType == u"Inv" ? QStringLiteral("ARInvoiceID") : QStringLiteral("PaymentID")) +
            u") VALUES (?, ?, ?, ?, 'AR', ?, ?, ?)");
        insert.bindInteger(1, jvid)
            .bindInteger(2, period.year)
            .bindInteger(3, period.period)
            .bindInteger(4, jvid)
            .bindText(5, transType)
            .bindBool(6, posted)
            .bindInteger(7, documentID);
        insert.exec();
    }
};

std::vector<AgedDocument> agedAsOf(AsOfBooks& books, QDate day, bool postedOnly = false,
                                   bool byDueDate = false)
{
    ar::ReceivablesSelection selection;
    selection.asOf = day;
    selection.postedOnly = postedOnly;
    selection.byDueDate = byDueDate;
    return ar::agedReceivables(books.db(), selection, ar::asOfCount(selection));
}

core::Money owingOf(const std::vector<AgedDocument>& rows, const QString& invoiceNo)
{
    for (const AgedDocument& row : rows) {
        if (row.documentNo == invoiceNo)
            return row.owing;
    }
    return core::Money();
}

core::Money total(const std::vector<AgedDocument>& rows)
{
    core::Money sum;
    for (const AgedDocument& row : rows)
        sum += row.owing;
    return sum;
}

TEST(ReceivablesAsOf, APaymentCountsFromItsDayAndOnlyOncePosted)
{
    AsOfBooks books;
    books.addPostedInvoice(1, Adams, QStringLiteral("100"), 100000, QDate(2026, 3, 1));
    books.addPayment(1, QStringLiteral("P1"), Adams, 1, QDate(2026, 4, 10),
                     {{1, 40000, 1000, 500, 12}});
    books.markPaymentPosted(1);
    // Not posted: today's reports leave it out, so as of any day it counts for nothing.
    books.addPayment(2, QStringLiteral("P2"), Adams, 1, QDate(2026, 4, 12), {{1, 10000}});

    EXPECT_EQ(owingOf(agedAsOf(books, QDate(2026, 4, 9)), u"100"_qs), money(100000));
    EXPECT_EQ(owingOf(agedAsOf(books, QDate(2026, 4, 10)), u"100"_qs), money(58500));
    EXPECT_EQ(owingOf(agedAsOf(books, QDate(2026, 4, 30)), u"100"_qs), money(58500));
    // Before the invoice's own day there is nothing at all.
    EXPECT_TRUE(agedAsOf(books, QDate(2026, 2, 28)).empty());
}

TEST(ReceivablesAsOf, AnOpenItemStatementOfAPastDayShowsWhatWasOwingThen)
{
    AsOfBooks books;
    books.addPostedInvoice(1, Adams, QStringLiteral("100"), 100000, QDate(2026, 3, 1));
    books.addPayment(1, QStringLiteral("P1"), Adams, 1, QDate(2026, 4, 10), {{1, 40000}});
    books.markPaymentPosted(1);
    // What posting the payment left in the invoice: today's statement shows it.
    books.db().execute(QStringLiteral("UPDATE ARInv SET Owing = 6000000 WHERE ARInvoiceID = 1"));
    ar::ReceivablesSelection selection;
    selection.customerID = Adams;
    selection.asOf = QDate(2026, 4, 9);
    const std::vector<ar::CustomerStatement> before = ar::statementsAsOf(books.db(), selection);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0].lines.size(), 1u);
    EXPECT_EQ(before[0].lines[0].owing, money(100000));
    EXPECT_EQ(before[0].lines[0].description, u"Work 100"_qs);
    EXPECT_EQ(before[0].lines[0].dueDate, QDate(2026, 3, 31));
    selection.asOf = selection.today;
    EXPECT_EQ(ar::statements(books.db(), selection).at(0).total, money(60000));
}

TEST(ReceivablesAsOf, AgeColumnsAtTheirEdgesByInvoiceDateAndByDueDate)
{
    const QDate asOf(2026, 6, 30);
    const struct {
        int daysOld;
        bool byDueDate;
        AgingColumn column;
    } cases[] = {
        {30, false, AgingColumn::Current}, {31, false, AgingColumn::Over30},
        {60, false, AgingColumn::Over30},  {61, false, AgingColumn::Over60},
        {90, false, AgingColumn::Over60},  {91, false, AgingColumn::Over90},
        {0, false, AgingColumn::Current},  {-1, true, AgingColumn::NotYetDue},
        {0, true, AgingColumn::Current},   {30, true, AgingColumn::Current},
        {31, true, AgingColumn::Over30},   {60, true, AgingColumn::Over30},
        {61, true, AgingColumn::Over60},   {90, true, AgingColumn::Over60},
        {91, true, AgingColumn::Over90},
    };
    for (const auto& c : cases) {
        AsOfBooks books;
        // NetDays 30: by due date the invoice is 30 days older than its days past due.
        const int invoiceDaysOld = c.daysOld + (c.byDueDate ? 30 : 0);
        books.addPostedInvoice(1, Adams, QStringLiteral("100"), 5000, asOf.addDays(-invoiceDaysOld),
                               0, 0, 30);
        // A day before today, so that the owing is read from the documents.
        const std::vector<AgedDocument> rows = agedAsOf(books, asOf, false, c.byDueDate);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].column, c.column)
            << c.daysOld << (c.byDueDate ? " days past due" : " days old");
        EXPECT_EQ(rows[0].days, c.daysOld);
        EXPECT_EQ(rows[0].dueDate, asOf.addDays(-invoiceDaysOld + 30));
    }
}

TEST(ReceivablesAsOf, PostedOnlyCountsPostedVouchersAndCreditsPaymentsToUnpostedInvoices)
{
    AsOfBooks books;
    books.addPostedInvoice(1, Adams, QStringLiteral("100"), 100000, QDate(2026, 3, 1), 0, 0, 30,
                           false);
    books.addPostedInvoice(2, Adams, QStringLiteral("101"), 30000, QDate(2026, 3, 2), 0, 0, 30,
                           false);
    books.voucher(1, u"Inv"_qs, 1, {2026, 3}, true);
    books.voucher(2, u"Inv"_qs, 2, {2026, 3}, false);
    books.addPayment(1, QStringLiteral("P1"), Adams, 1, QDate(2026, 4, 3), {{2, 20000}});
    books.markPaymentPosted(1);
    books.voucher(3, u"Pmt"_qs, 1, {2026, 4}, true);

    // Everything as today's reports count it: both invoices, the payment against the second.
    const std::vector<AgedDocument> all = agedAsOf(books, QDate(2026, 4, 30));
    EXPECT_EQ(total(all), money(110000));
    EXPECT_EQ(owingOf(all, u"101"_qs), money(10000));

    // Posted only: the second invoice's voucher is not posted, its payment is the customer's
    // credit.
    const std::vector<AgedDocument> posted = agedAsOf(books, QDate(2026, 4, 30), true);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].documentNo, u"100"_qs);
    EXPECT_TRUE(posted[1].unapplied);
    EXPECT_EQ(posted[1].owing, money(-20000));
    // On the open-item statement that credit has no invoice amount of its own to print.
    ar::ReceivablesSelection postedStatement;
    postedStatement.asOf = QDate(2026, 4, 30);
    postedStatement.postedOnly = true;
    const std::vector<ar::CustomerStatement> statements =
        ar::statementsAsOf(books.db(), postedStatement);
    ASSERT_EQ(statements.size(), 1u);
    ASSERT_EQ(statements[0].lines.size(), 2u);
    EXPECT_EQ(statements[0].lines[0].invoiceAmount, money(100000));
    EXPECT_EQ(statements[0].lines[1].description, u"Unapplied credit"_qs);
    EXPECT_EQ(statements[0].lines[1].invoiceAmount, std::nullopt);
    EXPECT_EQ(statements[0].lines[1].owing, money(-20000));

    // By period end: the payment's voucher is in period 4.
    ar::ReceivablesSelection selection;
    EXPECT_EQ(
        total(ar::agedReceivables(books.db(), selection, reference::asOfPeriodEnd({2026, 3}))),
        money(100000));
    EXPECT_EQ(
        total(ar::agedReceivables(books.db(), selection, reference::asOfPeriodEnd({2026, 4}))),
        money(80000));
}

TEST(ReceivablesAsOf, StatementWithHistoryRunsFromItsOpeningToItsClosingBalance)
{
    AsOfBooks books;
    books.addPostedInvoice(1, Adams, QStringLiteral("100"), 100000, QDate(2026, 1, 10));
    books.addPostedInvoice(2, Adams, QStringLiteral("101"), 50000, QDate(2026, 2, 5));
    books.addPostedInvoice(3, Adams, QStringLiteral("102"), -8000, QDate(2026, 2, 6));
    books.addPostedInvoice(4, Adams, QStringLiteral("103"), 20000, QDate(2026, 3, 20));
    books.addPayment(1, QStringLiteral("P1"), Adams, 1, QDate(2026, 1, 25), {{1, 30000}});
    books.addPayment(2, QStringLiteral("P2"), Adams, 1, QDate(2026, 2, 15),
                     {{1, 68000, 1000, 1000, 12}, {3, -8000}});
    books.addPayment(3, QStringLiteral("P3"), Adams, 1, QDate(2026, 4, 2), {{2, 50000}});
    for (qint64 id : {1, 2, 3})
        books.markPaymentPosted(id);

    ar::ReceivablesSelection selection;
    selection.customerID = Adams;
    selection.asOf = QDate(2026, 3, 31);
    const std::vector<ar::CustomerHistoryStatement> statements =
        ar::customerHistories(books.db(), selection, ar::asOfCount(selection), QDate(2026, 2, 1));
    ASSERT_EQ(statements.size(), 1u);
    const ar::CustomerHistoryStatement& statement = statements[0];
    EXPECT_EQ(statement.opening, money(70000));
    core::Money balance = statement.opening;
    QStringList kinds;
    for (const ar::HistoryLine& line : statement.lines) {
        balance += line.amount;
        EXPECT_EQ(line.balance, balance);
        kinds << QString::number(line.kind) + line.number;
    }
    EXPECT_EQ(kinds,
              (QStringList{u"0101"_qs, u"0102"_qs, u"1P2"_qs, u"2P2"_qs, u"3P2"_qs, u"0103"_qs}));
    EXPECT_EQ(balance, statement.closing);
    EXPECT_EQ(statement.closing, total(agedAsOf(books, selection.asOf)));
    EXPECT_EQ(statement.closing, money(70000));
    EXPECT_EQ(statement.aging[static_cast<int>(AgingColumn::Current)], money(20000));
    EXPECT_EQ(statement.aging[static_cast<int>(AgingColumn::Over30)], money(50000));
}

TEST(ReceivablesAsOf, AgedTrialBalanceOfAPastDaySaysHowItCounted)
{
    AsOfBooks books;
    books.addPostedInvoice(1, Adams, QStringLiteral("100"), 100000, QDate(2026, 3, 1));
    books.addPostedInvoice(2, 20001, QStringLiteral("200"), 40000, QDate(2026, 3, 2));
    books.db().execute(QStringLiteral("UPDATE ARInv SET ExchangeRate = 2 WHERE ARInvoiceID = 2"));
    books.addPayment(1, QStringLiteral("P1"), Adams, 1, QDate(2026, 4, 10), {{1, 40000}});
    books.markPaymentPosted(1);
    ar::ReceivablesReportOptions options;
    options.selection.asOf = QDate(2026, 4, 9);
    options.selection.byDueDate = true;
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    const auto report = ar::buildAgedTrialBalanceReport(books.db(), options);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"aged.csv"_qs);
    ASSERT_TRUE(reports::writeCsv(*report, path, nullptr));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), u"Customer,Invoice no.,Amount,Date,Due,Owing,Not yet due,Current,"
                              u"Over 30,Over 60,Over 90,Days late"_qs);
    // The invoice owes in full before its payment; the foreign one converts at its own rate.
    EXPECT_TRUE(lines.contains(u",100,1000.00,2026-03-01,2026-03-31,1000.00,,1000.00,,,,9"_qs))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(
        lines.contains(u"Report Totals (Domestic):,,,,,1800.00,0.00,1800.00,0.00,0.00,0.00,"_qs))
        << lines.join(u'\n').toStdString();
}

// The aged trial balance's chart draws the report's totals line column for column, as of today
// (the invoices' owing) and of a past day (the documents), by invoice and by due date; it prints
// under the title lines that say how the figures were counted, and the rows before its figures
// are those of the report without it.
TEST(ReceivablesAsOf, TheAgedTrialBalanceChartDrawsItsTotalsLineUnderItsTitleLines)
{
    AsOfBooks books;
    books.addPostedInvoice(1, Adams, QStringLiteral("100"), 100000, QDate(2026, 3, 1));
    books.addPostedInvoice(2, 20001, QStringLiteral("200"), 40000, QDate(2026, 3, 2));
    books.addPostedInvoice(3, Adams, QStringLiteral("300"), 25000, QDate(2026, 4, 1));
    books.db().execute(QStringLiteral("UPDATE ARInv SET ExchangeRate = 2 WHERE ARInvoiceID = 2"));
    books.addPayment(1, QStringLiteral("P1"), Adams, 1, QDate(2026, 4, 10), {{1, 40000}});
    books.markPaymentPosted(1);
    const struct {
        QDate asOf;
        QDate today;
        bool byDueDate;
        int chartedColumns;
    } cases[] = {
        {QDate(2026, 4, 20), QDate(2026, 4, 20), false, 4},
        {QDate(2026, 4, 9), QDate(2026, 4, 20), false, 4},
        {QDate(2026, 4, 9), QDate(2026, 4, 20), true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asOf == c.today ? "today" : "a past day");
        SCOPED_TRACE(c.byDueDate ? "by due date" : "by invoice date");
        ar::ReceivablesReportOptions options;
        options.selection.asOf = c.asOf;
        options.selection.today = c.today;
        options.selection.byDueDate = c.byDueDate;
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        const auto plain = ar::buildAgedTrialBalanceReport(books.db(), options);
        options.chart = true;
        const auto charted = ar::buildAgedTrialBalanceReport(books.db(), options);
        const testsupport::AgedChartCsv csv =
            testsupport::splitAgedChartCsv(reports::csvText(*charted));
        EXPECT_EQ(csv.rows, reports::csvText(*plain));
        EXPECT_EQ(csv.charted.size(), c.chartedColumns);
        EXPECT_EQ(csv.charted, csv.totals);
        EXPECT_TRUE(csv.charted.value(0).contains(u"Report Totals (Domestic)"))
            << "the home figures of a foreign invoice say so";

        const std::optional<testsupport::TitleChartPlace> place =
            testsupport::titleChartPlace(*charted);
        ASSERT_TRUE(place.has_value());
        EXPECT_GE(place->chartTop, place->textBottom) << "the chart sits under the title lines";
    }
}

} // namespace
