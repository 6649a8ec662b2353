/*
 * Tests three payables reports by comparing their whole CSV text against ChequeBooks fixtures. The
 * first is open payables with vendor and domestic totals. The second is a period's history of
 * invoices and cheques with counts. The third is the outstanding cheque list. The first two take
 * options built by a helper that defaults to period 3/2026 in the US English locale.
 */
#include "ChequeBooks.h"
#include "CsvExport.h"
#include "QtPrinters.h"
#include "TrptAPCheques.h"
#include "TrptPayables.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// March 2026 matches the fixture's 2026-03 invoice dates. The history test passes 1999/3 to get a
// period with nothing in it.
ap::PayablesReportOptions options(core::GLPeriod period = {2026, 3})
{
    ap::PayablesReportOptions o;
    o.period = period;
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

} // namespace

// Dollar (rate 0) and Euro (rate 1.5): 10.05 euros owing are 15.08 at home (15.075 rounded away
// from zero); the dollar vendor has no domestic line and adds its owing as it stands.
TEST(TrptOpenPayables, VendorTotalsInTheirCurrencyAndAtHome)
{
    aptest::ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 10000);
    books.addPostedInvoice(2, 10001, u"E-1"_s, 1005);
    books.addPostedInvoice(3, 10001, u"E-2"_s, 500);
    // E-2 owes nothing and is left out. E-1, made unposted, still lists, marked Not Posted.
    books.db().execute(u"UPDATE APInv SET Owing = 0 WHERE APInvoiceID = 3;"
                       "UPDATE APInv SET Posted = 0 WHERE APInvoiceID = 2"_s);

    const auto report = ap::buildOpenPayablesReport(books.db(), options());

    EXPECT_EQ(report->title(), u"Open Payables"_s);
    // The report total adds the dollar vendor's 100.00 as it stands to Baker's converted 15.08,
    // giving 115.08.
    EXPECT_EQ(reports::csvText(*report),
              u"Vendor no.,Name,Invoice no.,Date,Amount,Owing,Due,Paid,Discount,Date\n"
              "1001,Adams,,,,,,,,\n"
              ",,A-1,2026-03-01,100.00,100.00,2026-03-28,,,\n"
              ",Vendor Total:,,,,100.00,,,,\n"
              "1002,Baker,,,,,,,,\n"
              ",Not Posted,E-1,2026-03-01,10.05,10.05,2026-03-28,,,\n"
              ",Vendor Total:,,,,10.05,,,,\n"
              ",Vendor Total (Domestic):,,,,15.08,,,,\n"
              ",Report Total (Domestic):,,,,115.08,,,,\n"_s);
}

TEST(TrptAPHistory, ThePeriodsInvoicesAndChequesByVendorWithTheirCounts)
{
    aptest::ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 10000);
    books.addPostedInvoice(2, 10000, u"A-2"_s, 5000);
    books.addCheque(1, 1010, 10000, 1, QDate(2026, 3, 8), {{1, 10000}});
    books.addCheque(2, 999, 10000, 1, QDate(2026, 3, 9), {{2, 5000}});
    // Moving A-2 to period 2 drops it from March's invoices and totals. Its cheque 999, dated in
    // March, still lists, so there are one invoice at 100.00 and two cheques at 150.00.
    books.db().execute(u"UPDATE APInv SET GLPeriod = 2 WHERE APInvoiceID = 2"_s);

    const auto march = ap::buildAPHistoryReport(books.db(), options());
    EXPECT_EQ(reports::csvText(*march), u"Vendor no.,Name,Invoice no.,Date,Amount,Cheque no.\n"
                                        "1001,Adams,,,,\n"
                                        ",,A-1,2026-03-01,100.00,\n"
                                        ",,,2026-03-09,50.00,999\n"
                                        ",,,2026-03-08,100.00,1010\n"
                                        ",Report Totals:,,,,\n"
                                        ",,1 invoices,,100.00,\n"
                                        ",,2 cheques,,150.00,\n"_s);
    // A period with nothing in it still prints the totals block, with zero counts and empty
    // amounts rather than 0.00.
    const auto empty = ap::buildAPHistoryReport(books.db(), options({1999, 3}));
    EXPECT_EQ(reports::csvText(*empty), u"Vendor no.,Name,Invoice no.,Date,Amount,Cheque no.\n"
                                        ",Report Totals:,,,,\n"
                                        ",,0 invoices,,,\n"
                                        ",,0 cheques,,,\n"_s);
}

TEST(TrptAPCheques, ListsTheChequesWithTheirMarksAndTotal)
{
    aptest::ChequeBooks books;
    books.addPostedInvoice(1, 10000, u"A-1"_s, 10000);
    books.addCheque(1, 1001, 10000, 1, QDate(2026, 3, 8), {{1, 6000}});
    // A cheque without a number prints as "Not Printed " (quoted in the CSV) and lists ahead of
    // cheque 1001.
    books.addCheque(2, std::nullopt, 10000, 1, QDate(2026, 3, 9), {{1, 4000}});
    ap::APChequesReportOptions o;
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    const auto report = ap::buildAPChequesReport(books.db(), o);
    // The default options give the outstanding list, as the title shows.
    EXPECT_EQ(report->title(), u"AP Cheques (Outstanding)"_s);
    EXPECT_EQ(reports::csvText(*report),
              u"Vendor no.,Name,Cheque no.,Amount,Date,Reconciled,Period,Posted\n"
              "1001,Adams,\"Not Printed \",40.00,2026-03-09,No,3/2026,No\n"
              "1001,Adams,1001,60.00,2026-03-08,No,3/2026,No\n"_s);
}
