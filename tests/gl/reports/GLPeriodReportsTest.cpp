/*
 * Checks the trial balance and general ledger reports for a chosen year and period, both as CSV
 * and as laid-out lines. The expected figures are worked out by hand from a two-year book.
 * TwoYearBook seeds actual and budget totals, one vendor, one customer and history rows.
 * optionsFor turns a year and period into report options with an English locale. In the expected
 * figures, a balance is the opening balance plus every period up to the chosen one, and a change
 * is the chosen period's own amount.
 */
#include "GLBooks.h"
#include "ReportsTestSupport.h"

#include "CsvExport.h"
#include "TrptGeneralLedger.h"
#include "TrptTrialBalance.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);

// Two years of a small book, balanced in every period of 2026. GLBudget keeps OpeningBal before
// the period amounts and GLActual after them, so a union of the two tables by column position
// would shift every budget amount.
class TwoYearBook : public gltest::GLBooks {
public:
    TwoYearBook()
    {
        // Amounts are scaled by 10,000, so 2500000 is 250.00 and 402500 is 40.25. The 2025 rows
        // must stay out of every 2026 figure. The history rows name vendor 7 and customer 3 so the
        // ledger can add their names; the Payables row names vendor 8.
        db().execute(
            u"INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount2, Amount3, Amount12) VALUES "
            "(1, 2026, 'A', 10000000, 2500000, -400000, 402500, NULL),"
            "(2, 2026, 'A', -10000000, NULL, 1000000, NULL, NULL),"
            "(3, 2026, 'A', NULL, -2500000, -600000, -402500, NULL),"
            "(1, 2025, 'A', 10000000, NULL, NULL, NULL, 9999900),"
            "(3, 2025, 'A', NULL, NULL, -1230000, NULL, -9999900);"
            "INSERT INTO GLBudget (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1, "
            "Amount2, Amount3, Amount12) VALUES "
            "(3, 2026, 'B', NULL, -3000000, -3000000, -3105000, -7777700),"
            "(4, 2026, 'B', 50000, NULL, 1200000, NULL, 3333300),"
            "(3, 2025, 'B', NULL, -10000, -10000, NULL, NULL);"
            "INSERT INTO Vendor (VendorID, VendorNo, VendorName) VALUES (7, 'V100', 'Acme');"
            "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName) VALUES "
            "(3, 'C7', 'Bloggs Ltd');"
            "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, JVNumber, "
            "TransDate, Amount, TransDescription, VendorID, CustomerID) VALUES "
            "(1, 2026, 2, 'GL', 'JV', 1002, '2026-02-03', 0, 'Nothing moved', 0, 0),"
            "(1, 2026, 2, 'AR', 'Pmt', 1004, '2026-02-12', 600000, 'Payment', 0, 3),"
            "(1, 2026, 2, 'AP', 'Chq', 1003, '2026-02-10', -1000000, 'Cheque 55', 7, 0),"
            "(2, 2026, 2, 'AP', 'Chq', 1003, '2026-02-10', 1000000, 'Cheque 55', 8, 0),"
            "(3, 2026, 2, 'AR', 'Pmt', 1004, '2026-02-12', -600000, 'Payment', 0, 3),"
            "(1, 2026, 1, 'GL', 'JV', 1001, '2026-01-05', 2500000, 'Sale', 0, 0),"
            "(3, 2026, 1, 'GL', 'JV', 1001, '2026-01-05', -2500000, 'Sale', 0, 0),"
            "(1, 2025, 2, 'GL', 'JV', 1001, '2025-02-05', 12300, 'Last year', 0, 0)"_s);
    }
};

gl::PeriodReportOptions optionsFor(int year, int period)
{
    gl::PeriodReportOptions options;
    options.period = core::GLPeriod{year, period};
    options.locale = English;
    return options;
}

} // namespace

TEST(TrialBalance, ActualAndBudgetChangeAndBalanceToTheCent)
{
    TwoYearBook books;
    const QString header = u"Account no.,Name,Type,Actual Change,Actual Balance,Budget Change,"
                           "Budget Balance\n"_s;
    struct Case {
        const char* name;
        int period;
        QString csv;
    };
    // In period 1, Bank changes by 250.00 to 1,250.00. Rent, which has only a budget, shows 0.00
    // actuals and its 5.00 budget opening as its budget balance. In period 2, Sales' budget adds
    // -300.00 to reach -600.00, and Rent's adds 120.00 to reach 125.00. In period 12, with periods
    // 4 to 11 NULL and counted as 0, Sales' budget balance is -300 - 300 - 310.50 - 777.77 =
    // -1688.27. Bank's balance is 1,250.00 - 40.00 + 40.25 = 1,250.25.
    const Case cases[] = {
        {"period 1: opening balance plus the first period", 1,
         header + u"1000,Bank,Asset,250.00,1250.00,0.00,0.00\n"
                  "2000,Payables,Liability,0.00,-1000.00,0.00,0.00\n"
                  "4000,Sales,Revenue,-250.00,-250.00,-300.00,-300.00\n"
                  "5000,Rent,Expense,0.00,0.00,0.00,5.00\n"_s},
        {"period 2: a budget-only account listed with zero actuals", 2,
         header + u"1000,Bank,Asset,-40.00,1210.00,0.00,0.00\n"
                  "2000,Payables,Liability,100.00,-900.00,0.00,0.00\n"
                  "4000,Sales,Revenue,-60.00,-310.00,-300.00,-600.00\n"
                  "5000,Rent,Expense,0.00,0.00,120.00,125.00\n"_s},
        {"period 12: every period, never written ones as 0", 12,
         header + u"1000,Bank,Asset,0.00,1250.25,0.00,0.00\n"
                  "2000,Payables,Liability,0.00,-900.00,0.00,0.00\n"
                  "4000,Sales,Revenue,0.00,-350.25,-777.77,-1688.27\n"
                  "5000,Rent,Expense,0.00,0.00,333.33,458.33\n"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = gl::buildTrialBalanceReport(books.db(), optionsFor(2026, c.period));
        EXPECT_EQ(reports::csvText(*report), c.csv);
    }
}

TEST(TrialBalance, PrintsTheSidesOverTheirColumnsAndTheReportTotals)
{
    TwoYearBook books;
    const auto report = gl::buildTrialBalanceReport(books.db(), optionsFor(2026, 2));
    const QStringList lines = allLines(*layOut(*report));

    ASSERT_GE(lines.size(), 9) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], u"Trial Balance"_s);
    EXPECT_EQ(lines[1], u"Period: 02/2026"_s);
    // The Actual and Budget headings each span their side's change and balance columns, so both
    // print as one line above the column captions.
    EXPECT_EQ(lines[2], u"----------- Actual ----------- | ---------- Budget -----------"_s);
    EXPECT_EQ(lines[3], u"Account no. | Name | Type | Change | Balance | Change | Balance"_s);
    EXPECT_EQ(lines[4], u"1000 | Bank | Asset | (40.00) | 1,210.00 | 0.00 | 0.00"_s);
    EXPECT_EQ(lines[6], u"4000 | Sales | Revenue | (60.00) | (310.00) | (300.00) | (600.00)"_s);
    // The ledger balances, so the actual balance totals 0.00.
    EXPECT_EQ(lines[8], u"Report Totals: | 0.00 | 0.00 | (180.00) | (475.00)"_s);
}

TEST(GeneralLedger, OpeningLineEntriesTotalsAndClosingBalanceToTheCent)
{
    TwoYearBook books;
    // Period 2 opens each account on its balance after period 1, so Bank opens at 1,000.00 +
    // 250.00. Entries come in AP, AR, GL order rather than by date or JV number, and positive
    // amounts are debits. A named vendor or customer is added to the description, while the
    // Payables row with vendor 8 keeps its plain text. Bank's debits of 60.00 and credits of
    // 100.00 net to -40.00, closing at 1,210.00.
    const auto report = gl::buildGeneralLedgerReport(books.db(), optionsFor(2026, 2));

    // Rent has a budget but no actual row: not in the ledger. A zero amount is a credit.
    EXPECT_EQ(reports::csvText(*report),
              u"Account no.,Line,JV no.,Date,Description,Debit,Credit,Balance\n"
              "1000,Opening Balance:,,,Bank,,,1250.00\n"
              "1000,AP Chq,1003,2026-02-10,Cheque 55 for Acme (V100),,100.00,\n"
              "1000,AR Pmt,1004,2026-02-12,Payment for Bloggs Ltd (C7),60.00,,\n"
              "1000,GL JV,1002,2026-02-03,Nothing moved,,0.00,\n"
              "1000,Period 02 Totals:,,,,60.00,100.00,-40.00\n"
              "1000,Closing Balance:,,,,,,1210.00\n"
              "2000,Opening Balance:,,,Payables,,,-1000.00\n"
              "2000,AP Chq,1003,2026-02-10,Cheque 55,100.00,,\n"
              "2000,Period 02 Totals:,,,,100.00,0.00,100.00\n"
              "2000,Closing Balance:,,,,,,-900.00\n"
              "4000,Opening Balance:,,,Sales,,,-250.00\n"
              "4000,AR Pmt,1004,2026-02-12,Payment for Bloggs Ltd (C7),,60.00,\n"
              "4000,Period 02 Totals:,,,,0.00,60.00,-60.00\n"
              "4000,Closing Balance:,,,,,,-310.00\n"_s);

    const QStringList lines = allLines(*layOut(*report));
    ASSERT_GE(lines.size(), 9) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[1], u"Period: 02/2026"_s);
    EXPECT_EQ(lines[2], u"Account | JV no. | Date | Description | Debit | Credit | Balance"_s);
    EXPECT_EQ(lines[3], u"1000 | Bank | Opening Balance: | 1,250.00"_s);
    EXPECT_EQ(lines[4], u"AP Chq | 1003 | 10 Feb 26 | Cheque 55 for Acme (V100) | 100.00"_s);
    EXPECT_EQ(lines[7], u"Period 02 Totals: | 60.00 | 100.00 | (40.00)"_s);
    EXPECT_EQ(lines[8], u"Closing Balance: | 1,210.00"_s);
}

TEST(GeneralLedger, PeriodOneOpensOnOpeningBalAndAnAccountWithoutHistoryPrintsOneLine)
{
    TwoYearBook books;
    // Period 3 has no history, so each account prints only its opening line, with no totals or
    // closing balance. Those openings are the period-2 closing balances: 1,210.00, -900.00 and
    // -310.00.
    const auto report = gl::buildGeneralLedgerReport(books.db(), optionsFor(2026, 3));

    EXPECT_EQ(reports::csvText(*report),
              u"Account no.,Line,JV no.,Date,Description,Debit,Credit,Balance\n"
              "1000,Opening Balance:,,,Bank,,,1210.00\n"
              "2000,Opening Balance:,,,Payables,,,-900.00\n"
              "4000,Opening Balance:,,,Sales,,,-310.00\n"_s);
    // In period 1 the opening balance is the OpeningBal column alone, 1,000.00, and the closing
    // adds period 1's 250.00.
    const auto first = gl::buildGeneralLedgerReport(books.db(), optionsFor(2026, 1));
    const QString csv = reports::csvText(*first);
    EXPECT_TRUE(csv.contains(u"1000,Opening Balance:,,,Bank,,,1000.00\n"_s)) << csv.toStdString();
    EXPECT_TRUE(csv.contains(u"1000,Closing Balance:,,,,,,1250.00\n"_s)) << csv.toStdString();
}
