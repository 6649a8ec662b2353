/*
 * Tests the cheque printing run on books whose cheques are still unnumbered. PrintBooks adds two
 * vendors and four cheques, print() runs printAPCheques from a first number, and ChequePrintSteps
 * callbacks stand in for the printer and for the user's answers. Each test reads back the numbers
 * written to APCheq through numbers() and, where needed, the pages handed to the print step.
 * Together they check that a long stub takes an extra voided number, that a failed or refused
 * print leaves every cheque unnumbered, that clashing numbers are reported before printing, and
 * how the city line is joined.
 */
#include "ChequePrinting.h"
#include "ChequeBooks.h"

#include <gtest/gtest.h>

using aptest::ChequeBooks;
using namespace Qt::StringLiterals;

namespace {

const QDate March8(2026, 3, 8);

// Brown's cheque pays 40 invoices: its stub runs onto a second page.
class PrintBooks : public ChequeBooks {
public:
    // Brown's 40 invoices of 10.00 each give his cheque 40 stub lines, against one line each for
    // Adams's and Clark's single invoices.
    PrintBooks()
    {
        addVendor(20001, u"2001"_s, 1, u"Brown"_s);
        addVendor(20002, u"2002"_s, 1, u"Clark"_s);
        db().execute(u"UPDATE Vendor SET AddressLine1 = '1 Elm St', City = 'Springfield', "
                     "StateProv = 'IL', ZipCode = '62701' WHERE VendorID = 20001"_s);
        std::vector<aptest::Application> brown;
        for (int i = 1; i <= 40; ++i) {
            addPostedInvoice(100 + i, 20001, u"B-%1"_s.arg(i), 1000);
            brown.push_back({100 + i, 1000});
        }
        addPostedInvoice(1, 10000, u"A-1"_s, 5000);
        addPostedInvoice(2, 20002, u"C-1"_s, 7000);
        addCheque(1, std::nullopt, 20001, 1, March8, brown);
        addCheque(2, std::nullopt, 10000, 1, March8, {{1, 5000}});
        addCheque(3, std::nullopt, 20002, 1, March8, {{2, 7000}});
        // Another bank's cheque is not printed.
        addCheque(4, std::nullopt, 10001, 2, March8, {});
    }

    // Lists each cheque as "ID=number", with "-" for a null number, in ChequeID order so the lists
    // compare in a fixed order.
    QStringList numbers()
    {
        QStringList texts;
        store::Query read =
            db().query(u"SELECT ChequeID, ChequeNo FROM APCheq ORDER BY ChequeID"_s);
        while (read.next())
            texts << read.text(0) + u'=' + (read.isNull(1) ? u"-"_s : read.text(1));
        return texts;
    }
};

// The default first number of 1001 is the one every test below expects the run to start from.
ap::ChequePrintResult print(PrintBooks& books, ap::ChequePrintSteps steps, qint64 first = 1001)
{
    gltest::ScriptedBusy busy;
    return ap::printAPCheques(books.db(), busy, 1, first, false, steps);
}

// A print step that always succeeds and, when given a vector, keeps a copy of the pages it was
// asked to print; printedOk is left unset.
ap::ChequePrintSteps printingWell(std::vector<ap::ChequePage>* pagesSeen = nullptr)
{
    ap::ChequePrintSteps steps;
    steps.print = [pagesSeen](const std::vector<ap::ChequeToPrint>&,
                              const std::vector<ap::ChequePage>& pages) {
        if (pagesSeen)
            *pagesSeen = pages;
        return true;
    };
    return steps;
}

} // namespace

TEST(ChequePrinting, AStubThatRunsOnUsesUpTheNextNumber)
{
    PrintBooks books;
    std::vector<ap::ChequePage> pages;

    const ap::ChequePrintResult result = print(books, printingWell(&pages));

    EXPECT_EQ(result.outcome, ap::ChequePrintResult::Outcome::Printed);
    EXPECT_EQ(result.printed, 3);
    // Four pages used 1001 to 1004, so the next free number is 1005 although only three cheques
    // were printed.
    EXPECT_EQ(result.nextNumber, 1005);
    // Adams 1001, Brown 1002 continued on 1003, Clark 1004.
    EXPECT_EQ(books.numbers(), (QStringList{u"1=1002"_s, u"2=1001"_s, u"3=1004"_s, u"4=-"_s}));
    ASSERT_EQ(pages.size(), 4u);
    const struct {
        qint64 number;
        bool voided;
        int firstStubLine;
        int stubLines;
    } expected[] = {
        {1001, false, 0, 1}, {1002, false, 0, 34}, {1003, true, 34, 6}, {1004, false, 0, 1}};
    for (size_t at = 0; at < pages.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(pages[at].number, expected[at].number);
        EXPECT_EQ(pages[at].voided, expected[at].voided);
        EXPECT_EQ(pages[at].firstStubLine, expected[at].firstStubLine);
        EXPECT_EQ(pages[at].stubLines, expected[at].stubLines);
    }
}

TEST(ChequePrinting, NoNumberIsKeptUnlessThePagesCameOutRight)
{
    struct Case {
        const char* what;
        ap::ChequePrintSteps steps;
    };
    ap::ChequePrintSteps failedWrite;
    failedWrite.print = [](const auto&, const auto&) {
        return false;
    };
    ap::ChequePrintSteps thrown;
    thrown.print = [](const auto&, const auto&) -> bool {
        throw std::runtime_error("printer");
    };
    ap::ChequePrintSteps answeredNo = printingWell();
    answeredNo.printedOk = [] {
        return false;
    };
    const Case cases[] = {
        {"the file was not written", failedWrite},
        {"the printer failed", thrown},
        {"the user answered No", answeredNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh books for each case, so the rerun from 1001 shows that the failed attempt changed
        // nothing the next run depends on.
        PrintBooks books;
        EXPECT_EQ(print(books, c.steps).outcome, ap::ChequePrintResult::Outcome::NotPrinted);
        EXPECT_EQ(books.numbers(), (QStringList{u"1=-"_s, u"2=-"_s, u"3=-"_s, u"4=-"_s}));
        // The run can be repeated from the same number.
        EXPECT_EQ(print(books, printingWell()).printed, 3);
        EXPECT_EQ(books.numbers(), (QStringList{u"1=1002"_s, u"2=1001"_s, u"3=1004"_s, u"4=-"_s}));
    }
}

TEST(ChequePrinting, NumbersAlreadyUsedOnTheBankAreToldFirst)
{
    PrintBooks books;
    // Cheque 9 holds number 1003 on bank 1, inside the 1001 to 1004 this run would use, and has no
    // vendor; cheque 10 holds 1002 but on bank 2.
    books.addCheque(9, 1003, 0, 1, QDate(), {}, /*isVoid=*/true);
    books.addCheque(10, 1002, 10001, 2, March8, {}); // another bank: no clash
    std::vector<qint64> told;
    ap::ChequePrintSteps steps = printingWell();
    // Returning false cancels the run, so cheques 1 to 4 all keep a null number.
    steps.confirmNumbersInUse = [&](const std::vector<qint64>& numbers) {
        told = numbers;
        return false;
    };

    EXPECT_EQ(print(books, steps).outcome, ap::ChequePrintResult::Outcome::NotPrinted);
    EXPECT_EQ(told, std::vector<qint64>{1003});
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq WHERE ChequeNo IS NULL"_s), 4);
}

TEST(ChequePrinting, AChequeNumberedElsewhereMeanwhileKeepsItsNumber)
{
    PrintBooks books;
    ap::ChequePrintSteps steps = printingWell();
    // Another workstation numbers Clark's cheque while the pages print (a test's shortcut: the
    // write lock keeps real workstations out).
    steps.printedOk = [&] {
        // Numbering cheque 3 before the run writes its numbers makes the run leave it alone: only
        // two cheques count as printed and Clark keeps 777 rather than 1004.
        books.db().execute(u"UPDATE APCheq SET ChequeNo = 777 WHERE ChequeID = 3"_s);
        return true;
    };
    EXPECT_EQ(print(books, steps).printed, 2);
    EXPECT_EQ(books.numbers(), (QStringList{u"1=1002"_s, u"2=1001"_s, u"3=777"_s, u"4=-"_s}));
}

TEST(ChequePrinting, TheCityLineJoinsItsParts)
{
    // A state adds ", " after the city and the zip follows five spaces; an empty part drops its
    // separator, and all empty gives an empty string.
    EXPECT_EQ(ap::cityStateZip(u"Springfield"_s, u"IL"_s, u"62701"_s),
              u"Springfield, IL     62701"_s);
    EXPECT_EQ(ap::cityStateZip(u"Berlin"_s, QString(), u"10115"_s), u"Berlin     10115"_s);
    EXPECT_EQ(ap::cityStateZip(u"Paris"_s, QString(), QString()), u"Paris"_s);
    EXPECT_EQ(ap::cityStateZip(QString(), QString(), QString()), QString());
}
