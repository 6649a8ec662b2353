/*
 * Drives the AR invoice entry window, the invoice list, the posting dialog and the print dialog
 * against a test database, with no real message boxes, modal dialogs or printer dialogs.
 * InvoiceWindowBooks puts the books, a scripted message responder, lookups, access rights and
 * document windows into one WindowContext, and every window is built from that context. The
 * responder answers each message box with the next button queued by expect() and records the texts
 * shown. The list and the dialogs take runner callbacks (setPostRunner, setJVPostRunner,
 * setPrinterChooser) in place of their modal steps, so a test can watch what is offered and decide
 * the outcome.
 */
#include "ARBooks.h"
#include "ARInvoices.h"
#include "DocumentLinesEditor.h"
#include "GLWindowBooks.h"
#include "LookupComboBox.h"
#include "OpenWindows.h"
#include "TfrmARInvoice.h"
#include "TfrmARInvoices.h"
#include "TfrmARInvoicesPost.h"
#include "TfrmARInvoicesPrint.h"
#include "TfrmJVsPost.h"
#include "VendorWindowBooks.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Customer 10000 "1001" Acme with GST and PST; item 1 "W" Widget at 10.00 coded GP.
struct InvoiceWindowBooks : artest::ARBooks {
    // Members are built in their declaration order. context comes last so that the messages,
    // lookups, urls and locale it takes are already constructed; moving it above them would hand
    // it unbuilt objects.
    InvoiceWindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        // access and documents are attached after construction as pointers, so tests can change
        // access.granted later and have the windows see it.
        context.access = &access;
        context.documents = &documents;
        addCustomer(10000, u"1001"_s, 1, u"Acme"_s);
        // Customer 10000 is set up so that it gets taxes 1 and 2, which the window reports as GST
        // and PST, and terms "Net 30". The item price is in ten-thousandths, so 100000 is 10.00.
        db().execute(u"UPDATE Customer SET Tax1ID = 1, Tax2ID = 2, NetDays = 30;"
                     "UPDATE Company SET FiscalYear = 2026;"
                     "INSERT INTO ARInvCtl (NextInvoiceID, NextInvoiceNo) VALUES (1, 1000);"
                     "INSERT INTO Item (ItemID, ItemNo, ItemDescription, UnitPrice, TaxCodes, "
                     "SalesGLAccountID) VALUES (1, 'W', 'Widget', 100000, 'GP', 3)"_s);
        // New invoices are placed in period 3 of 2026.
        company.defaultPeriodPP = 3;
        company.defaultPeriodYYYY = 2026;
    }
    // Invoice windows left open by a test are removed here, so a later search over top-level
    // widgets does not find them.
    ~InvoiceWindowBooks() { testsupport::deleteOpenWindows(); }

    // Creates a fresh invoice dated 2026-03-09 and shows its window. The window must be visible,
    // because the other tests' checks look only at visible windows.
    ar::TfrmARInvoice* newInvoiceWindow()
    {
        gltest::ScriptedBusy busy;
        const std::optional<ar::ARInvoice> invoice =
            ar::newARInvoice(db(), company, QDate(2026, 3, 9), busy);
        auto* window = new ar::TfrmARInvoice(context, company, *invoice, true);
        window->show();
        return window;
    }

    QLocale locale{QLocale::English, QLocale::UnitedStates};
    // Buttons queued with expect() answer the message boxes in order; texts() and shown() report
    // what was displayed.
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    aptest::RecordedUrls urls;
    // granted decides whether the JV posting right is given, which decides whether posting offers
    // the vouchers.
    gltest::ScriptedAccess access;
    ui::DocumentWindows documents;
    ui::WindowContext context;
};

// Writes the item and quantity through the model in EditRole, as typing into the grid would. A
// failed ASSERT here returns only from this helper, so the calling test goes on.
void typeLine(ar::TfrmARInvoice& window, const QString& item, const QString& quantity)
{
    const int row = window.grid()->appendLine();
    ASSERT_GE(row, 0);
    auto* lines = window.lines();
    ASSERT_TRUE(
        lines->setData(lines->index(row, ar::TfrmARInvoice::Item), QVariant(item), Qt::EditRole));
    ASSERT_TRUE(lines->setData(lines->index(row, ar::TfrmARInvoice::Quantity), QVariant(quantity),
                               Qt::EditRole));
}

TEST(TfrmARInvoice, ANewInvoiceTakesTheCustomersTaxesAndSavesItsLinesToTheCent)
{
    InvoiceWindowBooks books;
    ar::TfrmARInvoice* window = books.newInvoiceWindow();
    EXPECT_EQ(window->invoiceNo()->text(), u"10001"_s);
    EXPECT_EQ(window->windowTitle(), u"New Invoice"_s);
    window->chooseCustomer(10000);
    EXPECT_EQ(window->customerTerms()->text(), u"Terms: Net 30"_s);
    typeLine(*window, u"W"_s, u"2"_s);
    // Two widgets at 10.00 make 20.00. GST of 1.00 and PST of 1.60 bring the amount to 22.60,
    // which is saved as 226000 ten-thousandths.
    EXPECT_EQ(window->amount()->text(), u"22.60"_s);
    EXPECT_EQ(window->taxes()->text(), u"GST: 1.00     PST: 1.60"_s);

    ASSERT_TRUE(window->runOk());
    const std::optional<ar::ARInvoice> saved = ar::readARInvoice(books.db(), 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->invoiceNo, u"10001"_s);
    EXPECT_EQ(saved->invoiceAmount, core::Money::fromTenThousandths(226000));
    ASSERT_EQ(saved->lines.size(), 1u);
    EXPECT_EQ(saved->lines[0].taxCodes, u"GP"_s);
    EXPECT_EQ(saved->lines[0].seq, 1);
}

TEST(TfrmARInvoice, ARefusedSaveKeepsTheWindowAndItsInput)
{
    InvoiceWindowBooks books;
    ar::TfrmARInvoice* window = books.newInvoiceWindow();
    window->chooseCustomer(10000);
    window->description()->setText(u"Spring order"_s);
    window->markChanged();
    // One OK is queued for the refusal message. The window must then still be open with the typed
    // description, and no ARInv row may be written.
    books.responder.expect({ui::MessageButton::OK});
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(books.responder.texts(), QStringList{u"Items have not been entered"_s});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->description()->text(), u"Spring order"_s);
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM ARInv"_s), 0);
}

// editRecord opens its window without returning it, so the window is found among the top-level
// widgets. Hidden windows, such as one closed by an earlier case, are skipped.
ar::TfrmARInvoice* openInvoiceWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ar::TfrmARInvoice*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Invoices made from time sheets open as posted ones do: to be looked at, not changed.
TEST(TfrmARInvoices, TimeAndPostedInvoicesOpenReadOnly)
{
    InvoiceWindowBooks books;
    // Invoice 1 is an unposted time invoice whose line has a job and task but no item. Invoice 2
    // is posted with an item line.
    books.db().execute(
        u"INSERT INTO Job (JobID, JobName, CustomerID) VALUES (5, 'Roof', 10000);"
        "INSERT INTO Task (TaskID, JobID, LineNo, TaskName) VALUES (7, 5, 1, 'Survey');"
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
        "Owing, GLPeriod, GLYear, Printed, Posted, TimeInvoice) VALUES "
        "(1, 10000, '10001', '2026-03-01', 1500000, 1500000, 3, 2026, 1, 0, 1), "
        "(2, 10000, '10002', '2026-03-02', 1000000, 1000000, 3, 2026, 1, 1, 0);"
        "INSERT INTO ARInvDet (ARInvoiceID, Seq, Quantity, ItemID, UnitPrice, JobID, TaskID) "
        "VALUES (1, 1, 2, NULL, 750000, 5, 7), (2, 1, 10, 1, 100000, NULL, NULL)"_s);
    ar::TfrmARInvoices list(books.context);
    list.show();
    ASSERT_EQ(list.rowCount(), 2);

    const struct {
        qint64 invoice;
        bool posted;
        const char* description;
        const char* amount;
    } cases[] = {{1, false, "Roof: Survey", "150.00"}, {2, true, "Widget", "100.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoice);
        ASSERT_TRUE(list.positionOn(c.invoice));
        list.editRecord();
        EXPECT_TRUE(books.responder.shown().isEmpty()) << "the invoice opens without a message";
        ar::TfrmARInvoice* window = openInvoiceWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isReadOnly());
        EXPECT_EQ(window->postedLabel()->isVisibleTo(window), c.posted);
        // Its lines and amounts are there to read.
        ASSERT_EQ(window->lines()->rowCount(), 1);
        EXPECT_EQ(window->lines()
                      ->index(0, ar::TfrmARInvoice::Description)
                      .data(Qt::DisplayRole)
                      .toString(),
                  QString::fromLatin1(c.description));
        EXPECT_EQ(window->amount()->text(), QString::fromLatin1(c.amount));
        // Nothing can be changed.
        EXPECT_TRUE(window->description()->isReadOnly());
        EXPECT_TRUE(window->customerNo()->isReadOnly());
        EXPECT_FALSE(window->customer()->isEnabled());
        // A read-only grid refuses new lines and returns -1.
        EXPECT_EQ(window->grid()->lines()->appendLine(), -1);
        QTest::keyClicks(window->description(), u"changed"_s);
        EXPECT_EQ(window->description()->text(), QString());
        // OK on a read-only window closes it. The final count shows that neither the typed text
        // nor anything else reached a Description.
        ASSERT_TRUE(window->runOk());
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv WHERE Description IS NOT NULL"_s), 0);
}

} // namespace

namespace {

// A printed invoice 10001 and an unprinted one 10002, each one line of 100.00 on Sales.
void addPrintedAndUnprinted(InvoiceWindowBooks& books)
{
    // Both invoices are unposted in period 3/2026 with one line of 10 × 10.00. Only invoice 1 is
    // marked printed, so only it is eligible for posting.
    books.db().execute(
        u"INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
        "Owing, GLPeriod, GLYear, Printed, Posted, TimeInvoice) VALUES "
        "(1, 10000, '10001', '2026-03-01', 1000000, 1000000, 3, 2026, 1, 0, 0), "
        "(2, 10000, '10002', '2026-03-02', 1000000, 1000000, 3, 2026, 0, 0, 0);"
        "INSERT INTO ARInvDet (ARInvoiceID, Seq, Quantity, ItemID, UnitPrice) VALUES "
        "(1, 1, 10, 1, 100000), (2, 1, 10, 1, 100000)"_s);
}

TEST(TfrmARInvoices, PostPostsThePrintedInvoicesAndOffersTheirVouchersOnlyWithTheRight)
{
    for (bool mayPostJVs : {true, false}) {
        SCOPED_TRACE(mayPostJVs);
        InvoiceWindowBooks books;
        addPrintedAndUnprinted(books);
        books.access.granted = mayPostJVs;
        ar::TfrmARInvoices list(books.context);
        QStringList offered;
        // The runner stands in for the dialog's modal run: it records the title and count, posts,
        // and reports whether the dialog accepted.
        list.setPostRunner([&](ar::TfrmARInvoicesPost& dialog) {
            offered << dialog.windowTitle() << dialog.countLabel()->text();
            dialog.runPosting();
            return dialog.result() == QDialog::Accepted;
        });
        // The JV dialog records its count and declines, so any JVs made by posting stay unposted.
        list.setJVPostRunner([&](gl::TfrmJVsPost& dialog) {
            offered << dialog.countLabel()->text();
            return false;
        });
        list.show();

        list.postAction()->trigger();

        // Only the printed invoice is counted. The JV offer appears only when the right is
        // granted.
        QStringList expected{u"Post AR Invoices"_s, u"1 printed invoice(s) to be posted"_s};
        if (mayPostJVs)
            expected << u"1 JV(s) to be posted"_s;
        EXPECT_EQ(offered, expected);
        EXPECT_EQ(books.count(u"SELECT ARInvoiceID FROM ARInv WHERE Posted = 1"_s), 1);
        // Posting invoice 1 made exactly one JV for it.
        EXPECT_EQ(books.count(u"SELECT count(*) FROM JV WHERE ARInvoiceID = 1"_s), 1);
        // The list was read again: the posted invoice shows it.
        ASSERT_TRUE(list.positionOn(1));
        // The row is read from the list's model, so it shows posted only if the list reloaded
        // after posting.
        EXPECT_TRUE(list.model()->rowAt(list.currentRow()).invoice.posted);
    }
}

TEST(TfrmARInvoices, ClosingWithPrintedInvoicesOffersToPostThem)
{
    for (bool printedWaits : {true, false}) {
        SCOPED_TRACE(printedWaits);
        InvoiceWindowBooks books;
        addPrintedAndUnprinted(books);
        // With nothing printed, closing must not offer posting at all.
        if (!printedWaits)
            books.db().execute(u"UPDATE ARInv SET Printed = 0"_s);
        ar::TfrmARInvoices list(books.context);
        QStringList offered;
        list.setPostRunner([&](ar::TfrmARInvoicesPost& dialog) {
            offered << dialog.countLabel()->text();
            // Declining the offer does not keep the list open.
            return false;
        });
        list.show();

        list.action(ui::ListCommand::Exit)->trigger();

        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(offered, printedWaits ? QStringList{u"1 printed invoice(s) to be posted"_s}
                                        : QStringList());
    }
}

TEST(TfrmARInvoicesPost, RefusesWhileAnInvoiceWindowIsOpen)
{
    InvoiceWindowBooks books;
    addPrintedAndUnprinted(books);
    // An open invoice window blocks posting. The dialog shows the conflict message, ends Rejected
    // and posts nothing.
    books.newInvoiceWindow();
    ar::TfrmARInvoicesPost dialog(books.context);
    books.responder.expect({ui::MessageButton::OK});

    dialog.runPosting();

    EXPECT_EQ(
        books.responder.texts(),
        QStringList{u"A conflicting program is running...\rPlease close 'AR Invoice' form"_s});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv WHERE Posted = 1"_s), 0);
}

TEST(TfrmARInvoicesPost, AnInvoiceSellingStockWithNoCostIsPostedAndNamedInAWarning)
{
    InvoiceWindowBooks books;
    addPrintedAndUnprinted(books);
    // The widget becomes stocked at the weighted average, with cost accounts but no cost.
    books.db().execute(u"INSERT INTO ItemType (ItemTypeID, TypeName, Inventory, CostingMethod) "
                       "VALUES (1, 'Goods', 1, 1);"
                       "UPDATE Item SET ItemTypeID = 1, COGSGLAccountID = 4, "
                       "InventoryGLAccountID = 1 WHERE ItemID = 1"_s);
    ar::TfrmARInvoicesPost dialog(books.context);
    books.responder.expect({ui::MessageButton::OK});

    dialog.runPosting();

    ASSERT_EQ(books.responder.shown().size(), 1);
    EXPECT_EQ(books.responder.shown().first().icon, ui::MessageIcon::Warning);
    EXPECT_EQ(books.responder.texts(),
              QStringList{u"Invoice(s) posted with no cost of goods sold for these inventory "
                          "items: they have no unit cost for their item type's costing method."
                          "\r10001 (1001): W"_s});
    // Only printed invoice 10001 is posted, so it alone is named in the warning and counted as
    // posted.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv WHERE Posted = 1"_s), 1);
}

TEST(TfrmARInvoicesPrint, PrintedIsSetOnlyAfterYesAndAReprintMarksNothing)
{
    struct Case {
        const char* what;
        std::optional<qint64> only;
        QList<ui::MessageButton> answers;
        const char* title;
        QStringList asked;
        bool accepted;
        // Invoice 1 starts printed, so 1 means nothing new was marked and 2 means invoice 2 was.
        qint64 printedAfter; // invoices printed afterwards
    };
    const QString question = u"Did invoice(s) print OK?"_s;
    // Each case counts one invoice to print: without a chosen invoice only the unprinted one is
    // selected. A reprint of invoice 10001 asks nothing and ends not accepted, leaving the printed
    // count at 1.
    const Case cases[] = {
        {"all unprinted, Yes",
         std::nullopt,
         {ui::MessageButton::Yes},
         "Print AR Invoices",
         {question},
         true,
         2},
        {"all unprinted, No",
         std::nullopt,
         {ui::MessageButton::No},
         "Print AR Invoices",
         {question},
         false,
         1},
        {"the unprinted one",
         2,
         {ui::MessageButton::Yes},
         "Print AR Invoice 10002",
         {question},
         true,
         2},
        {"a reprint", 1, {}, "Reprint AR Invoice 10001", {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceWindowBooks books;
        addPrintedAndUnprinted(books);
        QTemporaryDir dir;
        ar::TfrmARInvoicesPrint dialog(books.context, false, c.only);
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(dialog.countLabel()->text(), u"1 invoice(s) to be printed"_s);
        // The chooser replaces the printer dialog. It checks for two collated copies and redirects
        // output to a PDF in the temporary folder.
        dialog.setPrinterChooser([&](QPrinter& printer, QWidget*) {
            EXPECT_EQ(printer.copyCount(), 2);
            EXPECT_TRUE(printer.collateCopies());
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(u"out.pdf"_s));
            return true;
        });
        // One answer is queued for each question the case expects. The reprint case queues none.
        for (const ui::MessageButton answer : c.answers)
            books.responder.expect({answer});

        dialog.accept();

        EXPECT_EQ(books.responder.texts(), c.asked);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv WHERE Printed = 1"_s), c.printedAfter);
        // The PDF is written in every case, including when the answer is No, so Printed depends
        // only on the answer.
        EXPECT_TRUE(QFileInfo(dir.filePath(u"out.pdf"_s)).size() > 0);
    }
}

TEST(TfrmARInvoicesPrint, ACancelledPrinterChoiceLeavesTheDialogOpenAndMarksNothing)
{
    InvoiceWindowBooks books;
    addPrintedAndUnprinted(books);
    ar::TfrmARInvoicesPrint dialog(books.context, false);
    dialog.show();
    // Returning false acts as a cancelled printer choice.
    dialog.setPrinterChooser([](QPrinter&, QWidget*) { return false; });

    dialog.okButton()->click();

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(books.responder.shown().isEmpty());
    // Only invoice 1, printed from the start, is marked.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv WHERE Printed = 1"_s), 1);
}

TEST(TfrmARInvoice, TheCustomerNumberBoxChoosesTheCustomerOrSaysWhyNot)
{
    InvoiceWindowBooks books;
    books.addCustomer(10001, u"1002"_s, 1, u"Dormant"_s);
    books.db().execute(u"UPDATE Customer SET Suspended = 1 WHERE CustomerID = 10001"_s);
    ar::TfrmARInvoice* window = books.newInvoiceWindow();
    QLineEdit* number = window->customerNo();

    struct Case {
        const char* typed;
        const char* message;
        std::optional<qint64> customerID;
    };
    // An unknown or suspended number shows its message and leaves the customer chosen before,
    // 10000. Empty text clears the choice.
    const Case cases[] = {
        {"1001", "", 10000},
        {"77", "Customer no. '77' not found", 10000},
        {"1002", "Customer no. '1002' has been suspended", 10000},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        books.responder.clear();
        // An OK is queued only for cases that show a message.
        if (*c.message)
            books.responder.expect({ui::MessageButton::OK});
        number->setText(QString::fromLatin1(c.typed));
        number->setModified(true);
        window->chooseCustomerNumber(number->text());
        EXPECT_EQ(books.responder.texts(),
                  *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        EXPECT_EQ(window->edited().customerID, c.customerID);
    }
    // Chosen by name, the box shows the number.
    window->chooseCustomer(10000);
    EXPECT_EQ(number->text(), u"1001"_s);
    EXPECT_EQ(window->edited().tax1.taxID, std::optional<int>(1));
}

} // namespace
