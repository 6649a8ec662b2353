// Payables as of a day, worked out from the invoices and cheques: the discount dates from the
// cheque whose posting took it, void cheques count for nothing, and the aged list ages by due
// date with a column for what is not yet due.

#include "PayablesAsOf.h"
#include "AgedChartRows.h"
#include "ChequeBooks.h"
#include "CsvExport.h"
#include "TitleChartPlace.h"
#include "TrptPayables.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using aptest::money;
using reference::AgedDocument;

core::Money owingAsOf(aptest::ChequeBooks& books, QDate day, bool byDueDate = false)
{
    ap::AgedPayablesSelection selection;
    selection.count.date = day;
    selection.byDueDate = byDueDate;
    core::Money total;
    for (const AgedDocument& row : ap::agedPayables(books.db(), selection))
        total += row.owing;
    return total;
}

TEST(PayablesAsOf, TheDiscountDatesFromTheChequeThatTookIt)
{
    const QDate march(2026, 3, 1);
    const std::vector<ap::ChequeApplication> halves = {{1, march.addDays(4), money(50000)},
                                                       {2, march.addDays(9), money(48000)}};
    const struct {
        const char* name;
        std::vector<ap::ChequeApplication> applications;
        qint64 invoiceCents;
        QDate discountDate;
        bool taken;
        std::optional<size_t> takenBy;
    } cases[] = {
        {"the cheque that settles", halves, 100000, march.addDays(14), true, 1},
        {"not taken", halves, 100000, march.addDays(14), false, std::nullopt},
        {"settled after the discount date", halves, 100000, march.addDays(8), true, std::nullopt},
        {"settled by the first already",
         {{1, march.addDays(4), money(98000)}, {2, march.addDays(9), money(0)}},
         100000,
         march.addDays(14),
         true,
         0},
        {"a credit", {{1, march.addDays(4), money(-98000)}}, -100000, march.addDays(14), true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ap::discountTakenBy(c.applications, money(c.invoiceCents),
                                      money(c.invoiceCents < 0 ? -2000 : 2000), c.discountDate,
                                      c.taken),
                  c.takenBy)
            << c.name;
}

TEST(PayablesAsOf, ChequesAndTheirDiscountCountFromTheirDays)
{
    aptest::ChequeBooks books;
    books.addPostedInvoice(1, 10000, QStringLiteral("B1"), 100000, 2000, QDate(2026, 3, 15),
                           QDate(2026, 4, 30));
    books.addCheque(1, 501, 10000, 1, QDate(2026, 3, 5), {{1, 50000}});
    books.addCheque(2, 502, 10000, 1, QDate(2026, 3, 10), {{1, 48000}});
    // A void cheque names the invoice but pays nothing.
    books.addCheque(3, 503, 10000, 1, QDate(2026, 3, 6), {{1, 30000}}, true);
    books.db().execute(QStringLiteral(
        "UPDATE APCheq SET Posted = 1; UPDATE APInv SET DiscountTaken = 1, Owing = 0"));

    EXPECT_EQ(owingAsOf(books, QDate(2026, 3, 4)), money(100000));
    EXPECT_EQ(owingAsOf(books, QDate(2026, 3, 9)), money(50000));
    EXPECT_EQ(owingAsOf(books, QDate(2026, 3, 10)), money(0));
}

TEST(PayablesAsOf, ByDueDateWhatIsNotDueYetHasItsOwnColumn)
{
    aptest::ChequeBooks books;
    books.addPostedInvoice(1, 10000, QStringLiteral("B1"), 100000, 0, QDate(), QDate(2026, 4, 30));
    books.addPostedInvoice(2, 10000, QStringLiteral("B2"), 20000, 0, QDate(), QDate(2026, 3, 28));
    ap::AgedPayablesSelection selection;
    selection.count.date = QDate(2026, 4, 29);
    selection.byDueDate = true;
    const std::vector<AgedDocument> rows = ap::agedPayables(books.db(), selection);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].documentNo, u"B1"_qs);
    EXPECT_EQ(rows[0].column, reference::AgingColumn::NotYetDue);
    EXPECT_EQ(rows[0].days, -1);
    EXPECT_EQ(rows[1].column, reference::AgingColumn::Over30);
    EXPECT_EQ(rows[1].days, 32);
}

// The aged payables' chart draws the report's totals line column for column, by invoice and by
// due date, with nothing owing too; it prints under the title lines that say how the figures were
// counted, and the rows before its figures are those of the report without it.
TEST(PayablesAsOf, TheChartDrawsTheTotalsLineUnderTheTitleLines)
{
    const QDate asOf(2026, 6, 30);
    const struct {
        bool byDueDate;
        bool anyInvoices;
        int chartedColumns;
    } cases[] = {{false, true, 4}, {true, true, 5}, {false, false, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byDueDate ? "by due date" : "by invoice date");
        SCOPED_TRACE(c.anyInvoices ? "invoices" : "none");
        aptest::ChequeBooks books;
        if (c.anyInvoices) {
            // Due 30 days after: 10 days old is not yet due by due date, 100 days old is over 60.
            // Due 30 days after: 10 days old is not yet due by due date, 100 days old is over
            // 60; the second vendor's invoice is in its own currency.
            const struct {
                qint64 vendorID;
                qint64 cents;
                int daysOld;
            } invoices[] = {{10000, 100000, 10}, {10001, 2500, 45}, {10000, 30000, 100}};
            qint64 id = 1;
            for (const auto& invoice : invoices) {
                books.addPostedInvoice(id, invoice.vendorID, u"N"_qs + QString::number(id),
                                       invoice.cents, 0, QDate(),
                                       asOf.addDays(30 - invoice.daysOld));
                store::Query dated =
                    books.db().query(u"UPDATE APInv SET InvoiceDate = ? WHERE APInvoiceID = ?"_qs);
                dated.bindDate(1, asOf.addDays(-invoice.daysOld)).bindInteger(2, id++);
                dated.exec();
            }
        }
        ap::AgedPayablesSelection selection;
        selection.count.date = asOf;
        selection.byDueDate = c.byDueDate;
        const QLocale locale(QLocale::English, QLocale::UnitedStates);
        const auto plain = ap::buildAgedPayablesReport(books.db(), selection, {}, locale);
        const auto charted = ap::buildAgedPayablesReport(books.db(), selection, {}, locale, true);
        const testsupport::AgedChartCsv csv =
            testsupport::splitAgedChartCsv(reports::csvText(*charted));
        EXPECT_EQ(csv.rows, reports::csvText(*plain));
        EXPECT_EQ(csv.charted.size(), c.chartedColumns);
        EXPECT_EQ(csv.charted, csv.totals);
        if (c.anyInvoices) {
            EXPECT_NE(csv.totals.filter(u",0.00"_qs).size(), csv.totals.size())
                << "the fixture leaves some column owing";
        }

        const std::optional<testsupport::TitleChartPlace> place =
            testsupport::titleChartPlace(*charted);
        ASSERT_TRUE(place.has_value());
        EXPECT_GE(place->chartTop, place->textBottom) << "the chart sits under the title lines";
    }
}

} // namespace
