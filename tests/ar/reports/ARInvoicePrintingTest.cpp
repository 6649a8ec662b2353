/*
 * Tests receivables invoice printing. The Books fixture seeds one customer and two invoices.
 * print() drives printARInvoices with a print step that always succeeds and an optional scripted
 * confirmation. printedFlags() reads the Printed column back, so tests can check which invoices
 * were marked. laidOut() builds the invoice report, runs it into a PageStore and returns each
 * page's texts, so layout tests check strings rather than positions. The early tests cover the
 * pure text helpers for terms, addresses and tax letters; the later ones cover marking after a
 * confirmed print and how pages break per invoice, per job and for credit notes.
 */
#include "ARInvoicePrinting.h"
#include "ARInvoicePosting.h"
#include "ARPostingBooks.h"
#include "Company.h"
#include "PageStore.h"
#include "ReportRun.h"
#include "TrptARInvoice.h"

#include <gtest/gtest.h>

using artest::ARPostingBooks;

namespace {

const artest::PostingTax GST{1, QStringLiteral("G"), 5};
const artest::PostingTax PST{2, QStringLiteral("P"), 8};

// Customer 10000 "1001" Acme, 12 Bay Street, Halifax, NS, B3H 1A1.
struct Books : ARPostingBooks {
    // The UPDATE has no WHERE clause, so it applies to every Customer row, including 10000. The
    // customer message set here is what the page test later expects to see as "Thank you!".
    Books()
    {
        addCustomer(10000, QStringLiteral("1001"), 1, QStringLiteral("Acme"));
        db().execute(QStringLiteral(
            "UPDATE Customer SET AddressLine1 = '12 Bay Street', City = 'Halifax', StateProv = "
            "'NS', ZipCode = 'B3H 1A1', NetDays = 30, CustomerMessage = 'Thank you!'"));
    }

    // 10001: two widgets at 10.00 coded GPH under GST and PST; 10002 printed already.
    void addTwo()
    {
        // Amounts are in cents. Two at 1000 make a 2000 subtotal; GST at 5% adds 100 and PST at 8%
        // adds 160, giving the 2260 total. The page test reads these back as 20.00, 1.00, 1.60 and
        // 22.60.
        addInvoice(1, 10000, QStringLiteral("10001"), 2260, {{2, 1, 1000, QStringLiteral("GPH")}},
                   GST, PST, {{QStringLiteral("G"), 2000}, {QStringLiteral("P"), 2000}},
                   /*printed=*/false);
        // 10002 has no taxes and is already printed, so it is postable before any print run and is
        // left out of unprinted runs.
        addInvoice(2, 10000, QStringLiteral("10002"), 500, {{1, 2, 500, QString()}}, {}, {}, {},
                   /*printed=*/true);
    }

    // only is passed through to limit the run to one invoice id. If answer is empty, printedOk
    // stays unset. asked counts how often the confirmation ran, and printed receives what the
    // print step was handed. The lambdas capture these by reference, which holds because
    // printARInvoices runs them before this function returns.
    ar::ARInvoicePrintResult print(std::optional<qint64> only, std::optional<bool> answer,
                                   int* asked = nullptr,
                                   std::vector<ar::InvoiceToPrint>* printed = nullptr)
    {
        gltest::ScriptedBusy busy;
        ar::ARInvoicePrintSteps steps;
        steps.print = [&](const std::vector<ar::InvoiceToPrint>& invoices) {
            if (printed)
                *printed = invoices;
            return true;
        };
        if (answer) {
            steps.printedOk = [&] {
                if (asked)
                    ++*asked;
                return *answer;
            };
        }
        return ar::printARInvoices(db(), busy, false, only, steps);
    }

    // Each entry reads "InvoiceNo=Printed" in ARInvoiceID order, for example "10001=0", so a whole
    // expected list can be compared in one check.
    QStringList printedFlags()
    {
        QStringList flags;
        store::Query read =
            db().query(QStringLiteral("SELECT InvoiceNo, Printed FROM ARInv ORDER BY ARInvoiceID"));
        while (read.next())
            flags << read.text(0) + u'=' + QString::number(read.integer(1));
        return flags;
    }
};

// The texts of each page, in reading order.
std::vector<QStringList> laidOut(const std::vector<ar::InvoiceToPrint>& invoices)
{
    company::Company company;
    company.companyName = QStringLiteral("Harbour Books");
    company.addressLine1 = QStringLiteral("1 Quay");
    company.addressLine2 = QStringLiteral("Lunenburg");
    auto report = ar::buildARInvoiceReport(invoices, company, reports::PageSetup{},
                                           QLocale(QLocale::English, QLocale::UnitedStates));
    reports::PageStore store;
    reports::ReportRun run(*report, store);
    run.runToEnd();
    std::vector<QStringList> pages;
    // PageStore numbers its pages from 1, so the loop runs up to and including pageCount().
    for (int page = 1; page <= store.pageCount(); ++page)
        pages.push_back(store.page(page).texts());
    return pages;
}

} // namespace

TEST(ARInvoicePrinting, TermsReadAsTheInvoiceSaysThem)
{
    struct Case {
        const char* what;
        bool cod;
        std::optional<double> discPC;
        std::optional<int> discDays;
        std::optional<int> netDays;
        const char* terms;
    };
    // The cases show the rules. Net days give "Net N", and zero or missing net days read as
    // "Payable on Receipt". A nonzero discount adds "pct% days" and three spaces in front, with
    // missing days printed as 0. A zero discount adds nothing. C.O.D. overrides every other term.
    const Case cases[] = {
        {"net days", false, std::nullopt, std::nullopt, 30, "Terms: Net 30"},
        {"net 0", false, 0.0, 10, 0, "Terms: Payable on Receipt"},
        {"no net days", false, std::nullopt, std::nullopt, std::nullopt,
         "Terms: Payable on Receipt"},
        {"discount, net 0", false, 2.0, 10, 0, "Terms: 2% 10   Payable on Receipt"},
        {"discount without days", false, 1.5, std::nullopt, 30, "Terms: 1.5% 0   Net 30"},
        {"cash on delivery", true, 2.0, 10, 30, "Terms: C.O.D."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ar::invoiceTerms(c.cod, c.discPC, c.discDays, c.netDays),
                  QString::fromLatin1(c.terms));
    }
}

TEST(ARInvoicePrinting, AddressesTaxLettersAndDescriptionsOfThePrintedInvoice)
{
    using Lines = std::array<QString, 4>;
    // An empty second line is dropped, so the lines close up. City and province are joined by a
    // comma, with five spaces before the postal code. Country takes the next line, and any unused
    // slot of the four is empty.
    EXPECT_EQ(ar::invoiceAddressLines(QStringLiteral("12 Bay St"), QString(),
                                      QStringLiteral("Halifax"), QStringLiteral("NS"),
                                      QStringLiteral("B3H"), QStringLiteral("Canada")),
              (Lines{QStringLiteral("12 Bay St"), QStringLiteral("Halifax, NS     B3H"),
                     QStringLiteral("Canada"), QString()}));
    // With no province, the comma goes too, and only the five-space gap before the postal code
    // remains.
    EXPECT_EQ(ar::invoiceAddressLines(QStringLiteral("12 Bay St"), QStringLiteral("Unit 4"),
                                      QStringLiteral("Halifax"), QString(), QStringLiteral("B3H"),
                                      QString()),
              (Lines{QStringLiteral("12 Bay St"), QStringLiteral("Unit 4"),
                     QStringLiteral("Halifax     B3H"), QString()}));
    // Only the taxes this invoice charges show beside a line.
    EXPECT_EQ(
        ar::applicableTaxCodes(QStringLiteral("PGH"), QStringLiteral("P"), QStringLiteral("G")),
        QStringLiteral("PG"));
    EXPECT_EQ(ar::applicableTaxCodes(QStringLiteral("PGH"), QString(), QString()), QString());
    EXPECT_EQ(ar::taxDescriptionRate(QStringLiteral("GST"), 5), QStringLiteral("GST @ 5%"));
    // A zero rate drops the "@ n%" part.
    EXPECT_EQ(ar::taxDescriptionRate(QStringLiteral("GST"), 0), QStringLiteral("GST"));
}

TEST(ARInvoicePrinting, OnlyAYesMarksTheUnprintedInvoicesAndMakesThemPostable)
{
    Books books;
    books.addTwo();

    // No: nothing marked, nothing to post but the one printed before.
    int asked = 0;
    std::vector<ar::InvoiceToPrint> printed;
    // Answering No still runs the print step once, with only 10001, because 10002 is already
    // printed. Nothing is marked, so only 10002 counts as postable.
    ar::ARInvoicePrintResult result = books.print(std::nullopt, false, &asked, &printed);
    EXPECT_EQ(result.outcome, ar::ARInvoicePrintResult::Outcome::NotPrinted);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].invoiceNo, QStringLiteral("10001"));
    EXPECT_EQ(books.printedFlags(),
              (QStringList{QStringLiteral("10001=0"), QStringLiteral("10002=1")}));
    EXPECT_EQ(ar::countARInvoicesToPost(books.db()), 1);

    // Yes: marked, and posted with the other.
    result = books.print(std::nullopt, true, &asked);
    EXPECT_EQ(result.outcome, ar::ARInvoicePrintResult::Outcome::Printed);
    EXPECT_EQ(result.marked, 1);
    EXPECT_EQ(books.printedFlags(),
              (QStringList{QStringLiteral("10001=1"), QStringLiteral("10002=1")}));
    gltest::ScriptedBusy busy;
    // Once 10001 is marked, posting takes both invoices.
    EXPECT_EQ(ar::postARInvoices(books.db(), busy, nullptr, false).posted, 2);
}

TEST(ARInvoicePrinting, AReprintAsksNothingAndMarksNothing)
{
    Books books;
    books.addTwo();
    int asked = 0;

    // Id 2 is 10002, which is already printed. Even with the answer scripted as yes, the
    // confirmation is never asked and nothing is marked.
    const ar::ARInvoicePrintResult result = books.print(2, true, &asked);

    EXPECT_EQ(result.outcome, ar::ARInvoicePrintResult::Outcome::Printed);
    EXPECT_EQ(result.pages, 1);
    EXPECT_EQ(result.marked, 0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(books.printedFlags(),
              (QStringList{QStringLiteral("10001=0"), QStringLiteral("10002=1")}));
}

TEST(ARInvoicePrinting, PagesThatDidNotComeOutMarkNothing)
{
    Books books;
    books.addTwo();
    gltest::ScriptedBusy busy;
    ar::ARInvoicePrintSteps steps;
    // The print step reports failure, so the outcome is NotPrinted and no invoice is marked, even
    // though printedOk would answer yes.
    steps.print = [](const std::vector<ar::InvoiceToPrint>&) {
        return false;
    };
    steps.printedOk = [] {
        return true;
    };

    const ar::ARInvoicePrintResult result = ar::printARInvoices(books.db(), busy, false, 1, steps);

    EXPECT_EQ(result.outcome, ar::ARInvoicePrintResult::Outcome::NotPrinted);
    EXPECT_EQ(books.printedFlags(),
              (QStringList{QStringLiteral("10001=0"), QStringLiteral("10002=1")}));
}

TEST(TrptARInvoice, APageShowsTheCustomerTheLineWithItsTaxLettersAndTheTotals)
{
    Books books;
    books.addTwo();
    // Limited to invoice id 1, so 10001 is the only invoice listed.
    const std::vector<ar::InvoiceToPrint> invoices = ar::invoicesToPrint(books.db(), 1);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].shipToName, QStringLiteral("Same"));

    const std::vector<QStringList> pages = laidOut(invoices);

    ASSERT_EQ(pages.size(), 1u);
    const QStringList texts = pages.front();
    // The tax letters "GP" come from the line's "GPH" with H dropped. The totals trace the cents
    // from addTwo: 20.00 subtotal, 1.00 GST, 1.60 PST, 22.60 total.
    for (const char* expected : {"Harbour Books",
                                 "1 Quay, Lunenburg",
                                 "Invoice",
                                 " Sold To",
                                 "1001",
                                 "Acme",
                                 "12 Bay Street",
                                 "Halifax, NS     B3H 1A1",
                                 " Ship To",
                                 "Same",
                                 "10001",
                                 " Quantity",
                                 " Item no.",
                                 "WID",
                                 "Widget",
                                 "10.00",
                                 "GP",
                                 "20.00",
                                 "Subtotal",
                                 "GST @ 5%",
                                 "1.00",
                                 "PST @ 8%",
                                 "1.60",
                                 "Invoice Total",
                                 "22.60",
                                 "Dollar",
                                 "Terms: Payable on Receipt",
                                 "Thank you!"}) {
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected)))
            << expected << " not in " << texts.join(u'|').toStdString();
    }
    // Everything fits on one page, so no "Page 2" header is drawn.
    EXPECT_FALSE(texts.contains(QStringLiteral("Page 2")));
}

TEST(TrptARInvoice, ATimeInvoiceNamesEachJobOnceAndALongOneContinuesWithItsHeader)
{
    Books books;
    // Adds job 2 "Porch" with task 9 "Paint", and task 8 "Patch" under job 1.
    books.db().execute(
        QStringLiteral("INSERT INTO Job (JobID, JobName, CustomerID) VALUES (2, 'Porch', 10000);"
                       "INSERT INTO Task (JobID, TaskID, LineNo, TaskName, TaskTypeID) VALUES "
                       "(1, 8, 2, 'Patch', 1), (2, 9, 1, 'Paint', 1);"));
    // Roof: Inspect, Patch; Porch: Paint; then 80 more Paint lines to run onto more pages.
    std::vector<artest::PostingLine> lines = {
        {2, 0, 7500, QString(), 7}, {1, 0, 7500, QString(), 8}, {3, 0, 7500, QString(), 9}};
    for (int i = 0; i < 80; ++i)
        lines.push_back({1, 0, 100, QString(), 9});
    books.addInvoice(1, 10000, QStringLiteral("10001"), 45000 + 8000, lines, {}, {}, {}, false);
    // The time-invoice flag switches the item columns to hours and rate. Every Paint line is moved
    // to job 2.
    books.db().execute(QStringLiteral("UPDATE ARInv SET TimeInvoice = 1;"
                                      "UPDATE ARInvDet SET JobID = 2 WHERE TaskID = 9"));

    const std::vector<QStringList> pages = laidOut(ar::invoicesToPrint(books.db()));

    ASSERT_GE(pages.size(), 2u);
    QStringList all;
    for (const QStringList& page : pages)
        all << page;
    // Although the 81 Paint lines run across pages, each job name is printed only once.
    EXPECT_EQ(all.count(QStringLiteral("Roof")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Porch")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("Inspect")));
    EXPECT_TRUE(all.contains(QStringLiteral(" Hours/Qty")));
    EXPECT_TRUE(all.contains(QStringLiteral(" Rate/Unit Price")));
    EXPECT_FALSE(all.contains(QStringLiteral(" Item no.")));
    // A continued page repeats the customer and invoice number and carries its page number.
    const QStringList second = pages[1];
    EXPECT_TRUE(second.contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(second.contains(QStringLiteral("Acme")));
    EXPECT_TRUE(second.contains(QStringLiteral("10001")));
    // The totals close the invoice on its last page only.
    EXPECT_FALSE(pages.front().contains(QStringLiteral("Invoice Total")));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("Invoice Total")));
}

TEST(TrptARInvoice, EachInvoiceStartsAPageAndAZeroTaxLeavesItsAmountBlank)
{
    Books books;
    books.addTwo();
    // 10003's tax base is keyed "Z" rather than "G", so GST is listed for it but its amount is
    // left blank.
    books.addInvoice(3, 10000, QStringLiteral("10003"), 1000, {{1, 2, 1000, QStringLiteral("G")}},
                     GST, {}, {{QStringLiteral("Z"), 1000}}, false);

    // Only the unprinted invoices, 10001 and 10003, are laid out; 10002 is already printed. Each
    // one gets a page of its own.
    const std::vector<QStringList> pages = laidOut(ar::invoicesToPrint(books.db()));

    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages.front().contains(QStringLiteral("10001")));
    const QStringList second = pages[1];
    EXPECT_TRUE(second.contains(QStringLiteral("10003")));
    // Page numbers count within each invoice, so 10003's first page carries no "Page 2".
    EXPECT_FALSE(second.contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(second.contains(QStringLiteral("GST @ 5%")));
    EXPECT_FALSE(second.contains(QStringLiteral("0.00")));
}

TEST(TrptARInvoice, ACreditNoteIsTitledSoAndAsksForNoPayment)
{
    Books books;
    // 10001 a credit note of (5.00) for a widget given back, 10002 an invoice, in that order.
    books.addInvoice(1, 10000, QStringLiteral("10001"), -500, {{-1, 2, 500, QString()}}, {}, {}, {},
                     false);
    books.addInvoice(2, 10000, QStringLiteral("10002"), 500, {{1, 2, 500, QString()}}, {}, {}, {},
                     false);

    // Both invoices come back in id order, so the credit note is first.
    const std::vector<ar::InvoiceToPrint> invoices = ar::invoicesToPrint(books.db());
    ASSERT_EQ(invoices.size(), 2u);
    EXPECT_EQ(invoices[0].title, QStringLiteral("Credit Note"));
    EXPECT_EQ(invoices[0].terms, QString());
    EXPECT_EQ(invoices[1].title, QStringLiteral("Invoice"));
    EXPECT_EQ(invoices[1].terms, QStringLiteral("Terms: Payable on Receipt"));

    const std::vector<QStringList> pages = laidOut(invoices);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Credit Note")))
        << pages[0].join(u'|').toStdString();
    // The title text is replaced outright, not added to "Credit Note".
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Invoice")));
    for (const QString& text : pages[0])
        EXPECT_FALSE(text.startsWith(u"Terms:")) << text.toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Invoice"))) << "the next one is titled again";
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Credit Note")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Terms: Payable on Receipt")));
}
