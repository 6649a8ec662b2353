/*
 * Drives the payables invoice editor, its list, its find window and its posting dialog through
 * their accessors, and checks messages, captions and database contents. Each test builds an
 * APInvoiceWindowBooks fixture holding vendors Acme (2001, with terms) and Zenith (2002,
 * suspended), plus an invoice counter starting at 100. Windows are opened through openNewInvoice
 * or openInvoice and filled by typing into their edits, and fillHeader lays down a header of
 * 200.00 in period 3/2026 for Acme. Answers are queued on the responder before the click that
 * asks, and then the texts shown and the row counts in APInv and APInvDet are compared.
 */
#include "APInvoiceWindowBooks.h"

#include "APInvoices.h"
#include "APMessages.h"
#include "DateEdit.h"
#include "GLMessages.h"
#include "JVLinesModel.h"
#include "LookupComboBox.h"
#include "TfrmAPInvoice.h"
#include "TfrmAPInvoices.h"
#include "TfrmAPInvoicesFilter.h"
#include "TfrmAPInvoicesFind.h"
#include "TfrmAPInvoicesPost.h"
#include "TfrmJVsPost.h"
#include "YearEdit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using aptest::APInvoiceWindowBooks;
using aptest::line;
using aptest::money;

namespace {

// The date every new invoice in these tests is created on, which also starts Acme's terms.
const QDate March1(2026, 3, 1);

ap::TfrmAPInvoice* openNewInvoice(APInvoiceWindowBooks& books)
{
    // newAPInvoice starts the record from the books and the company; the window opens with true as
    // a new, unsaved invoice.
    const ap::APInvoice invoice = ap::newAPInvoice(books.db(), books.company, March1);
    auto* window = new ap::TfrmAPInvoice(books.context, books.company, invoice, true);
    window->show();
    return window;
}

// Opens a saved invoice read from the database, with false for an existing record.
ap::TfrmAPInvoice* openInvoice(APInvoiceWindowBooks& books, qint64 id)
{
    const std::optional<ap::APInvoice> invoice = ap::readAPInvoice(books.db(), id);
    EXPECT_TRUE(invoice.has_value());
    auto* window = new ap::TfrmAPInvoice(books.context, books.company, *invoice, false);
    window->show();
    return window;
}

void typeInto(QLineEdit* edit, const QString& text)
{
    // Selecting all first makes the typed text replace the edit's contents rather than add to
    // them.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A line as the grid takes it: the amount and the account number typed.
void addLine(ap::TfrmAPInvoice& window, const QString& amount, const QString& account)
{
    // The amount is set before the account, and each step must be accepted for the line to count.
    const int row = window.lines()->appendLine();
    ASSERT_TRUE(window.lines()->setAmountText(row, amount));
    ASSERT_TRUE(window.lines()->setAccountNumber(row, account));
}

// Vendor Acme, invoice "A-1", period 3/2026, amount 200.00.
void fillHeader(ap::TfrmAPInvoice& window, const QString& invoiceNo = u"A-1"_s)
{
    // Acme's number, so its 30-day terms and 2% discount in 10 days come with the vendor.
    ASSERT_TRUE(window.chooseVendorNumber(u"2001"_s));
    typeInto(window.invoiceNo(), invoiceNo);
    // Period 3/2026 is not after 2026/6, so no period warning is raised.
    typeInto(window.period(), u"3"_s);
    window.year()->setYear(2026);
    typeInto(window.amount(), u"200.00"_s);
}

TEST(TfrmAPInvoice, SaveRefusalsKeepTheWindowOpenAndWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(ap::TfrmAPInvoice&)> fill;
        QString message;
    };
    // Each case is one refusal, from a missing vendor up to a duplicate invoice number. In the
    // "lines short" case 100.00 and 50.00 make 150.00 against the 200.00 header, which leaves
    // 50.00 unallocated.
    const Case cases[] = {
        {"no vendor", [](ap::TfrmAPInvoice& w) { typeInto(w.invoiceNo(), u"A-1"_s); },
         ap::messages::VendorRequired},
        {"no lines", [](ap::TfrmAPInvoice& w) { fillHeader(w); },
         ap::messages::GLAmountsNotEntered},
        {"lines short of the amount",
         [](ap::TfrmAPInvoice& w) {
             fillHeader(w);
             addLine(w, u"100.00"_s, u"6000"_s);
             addLine(w, u"50.00"_s, u"6100"_s);
         },
         u"GL total is 150.00\r50.00 has yet to be allocated"_s},
        {"invoice number taken for the vendor",
         [](ap::TfrmAPInvoice& w) {
             fillHeader(w, u"DUP"_s);
             addLine(w, u"200.00"_s, u"6000"_s);
         },
         ap::messages::InvoiceNoExists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh books per case; the existing invoice "DUP" for Acme is both what the last case
        // collides with and the baseline of one row in each table.
        APInvoiceWindowBooks books;
        books.addInvoice(1, 20, u"DUP"_s, 5000, {line(1, 5, 5000)});
        ap::TfrmAPInvoice* window = openNewInvoice(books);
        c.fill(*window);
        books.responder.expect({ui::MessageButton::OK});

        window->okButton()->click();

        EXPECT_EQ(books.responder.texts(), QStringList{c.message});
        EXPECT_TRUE(window->isVisible());
        // The single header and single line are the pre-existing DUP invoice, so the refusal wrote
        // nothing.
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM APInv"_s), 1);
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM APInvDet"_s), 1);
    }
}

TEST(TfrmAPInvoice, AllocatingTheRestSavesHeaderAndLinesTogether)
{
    APInvoiceWindowBooks books;
    ap::TfrmAPInvoice* window = openNewInvoice(books);
    // The window may delete itself once it closes, so it is watched through a QPointer before the
    // second OK.
    QPointer<ap::TfrmAPInvoice> guard(window);
    fillHeader(*window);
    addLine(*window, u"100.00"_s, u"6000"_s);
    addLine(*window, u"50.00"_s, u"6100"_s);
    // The first OK is refused with the 50.00-left message and the window stays open; a third line
    // of 50.00 then makes the lines total 200.00.
    books.responder.expect({ui::MessageButton::OK});
    window->okButton()->click();
    ASSERT_TRUE(window->isVisible());

    addLine(*window, u"50.00"_s, u"6000"_s);
    window->okButton()->click();

    // Either the window was deleted or it is hidden; both count as closed.
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    // 100 is the first number the invoice counter hands out.
    const std::optional<ap::APInvoice> saved = ap::readAPInvoice(books.db(), 100);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->vendorID, 20);
    EXPECT_EQ(saved->invoiceNo, u"A-1"_s);
    // March 1 plus Acme's 30 days gives 31 March, and plus its 10 discount days gives 11 March.
    // Its 2% of 200.00 is 4.00 (400 cents), and the whole 200.00 is owing.
    EXPECT_EQ(saved->dueDate, QDate(2026, 3, 31));
    EXPECT_EQ(saved->discountDate, QDate(2026, 3, 11));
    EXPECT_EQ(saved->discountAmount, money(400));
    EXPECT_EQ(saved->owing, money(20000));
    // Lines keep the order they were typed in: both 6000 lines carry 5 and the 6100 line carries
    // 6.
    EXPECT_EQ(saved->lines, (std::vector<ap::APInvoiceLine>{line(1, 5, 10000), line(2, 6, 5000),
                                                            line(3, 5, 5000)}));
}

TEST(TfrmAPInvoice, ThePeriodWarningIsAskedOkOrCancel)
{
    for (ui::MessageButton answer : {ui::MessageButton::OK, ui::MessageButton::Cancel}) {
        const bool ok = answer == ui::MessageButton::OK;
        SCOPED_TRACE(ok);
        APInvoiceWindowBooks books;
        ap::TfrmAPInvoice* window = openNewInvoice(books);
        fillHeader(*window);
        // Period 9 is after the 2026/6 limit set in the fixture, which triggers the warning.
        typeInto(window->period(), u"9"_s);
        addLine(*window, u"200.00"_s, u"6000"_s);
        books.responder.expect({answer});

        window->okButton()->click();

        ASSERT_EQ(books.responder.shown().size(), 1);
        const ui::MessageBox& box = books.responder.shown().first();
        EXPECT_EQ(box.buttons,
                  (QList<ui::MessageButton>{ui::MessageButton::OK, ui::MessageButton::Cancel}));
        // Cancel is the default, so that simply accepting the box does not save into the late
        // period.
        EXPECT_EQ(box.defaultButton, ui::MessageButton::Cancel);
        // Only the OK answer saves the invoice in period 9; the cancelled save leaves the window
        // open.
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM APInv WHERE GLPeriod = 9"_s), ok ? 1 : 0);
        if (!ok) {
            EXPECT_TRUE(window->isVisible());
        }
    }
}

TEST(TfrmAPInvoice, TheVendorBringsItsTermsAndTheDateMovesThem)
{
    APInvoiceWindowBooks books;
    ap::TfrmAPInvoice* window = openNewInvoice(books);
    struct Case {
        QString number;
        QString message; // empty: accepted
    };
    // An unknown number and the suspended Zenith are both refused with a message; only Acme is
    // accepted.
    const Case cases[] = {{u"9999"_s, ap::messages::vendorNotFound(u"9999"_s)},
                          {u"2002"_s, ap::messages::vendorNoSuspended(u"2002"_s)},
                          {u"2001"_s, QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        // The earlier cases' texts are cleared so that each comparison sees only its own message.
        books.responder.clear();
        if (!c.message.isEmpty())
            books.responder.expect({ui::MessageButton::OK});
        EXPECT_EQ(window->chooseVendorNumber(c.number), c.message.isEmpty());
        EXPECT_EQ(books.responder.texts(),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    EXPECT_EQ(window->dueDate()->date(), QDate(2026, 3, 31));
    EXPECT_EQ(window->discountDate()->date(), QDate(2026, 3, 11));
    EXPECT_TRUE(window->discPC()->isEnabled());

    window->invoiceDate()->setDate(QDate(2026, 3, 2));
    // Setting the date does not run the window's recalculation by itself; emitting the edit signal
    // does, as typing would.
    emit window->invoiceDate()->valueEdited();
    typeInto(window->amount(), u"1234.56"_s);
    emit window->amount()->editingFinished();

    // Moving the date to 2 March moves both dates on a day, to 1 April and 12 March. 2% of
    // 1,234.56 is 24.6912, shown rounded as 24.69.
    EXPECT_EQ(window->dueDate()->date(), QDate(2026, 4, 1));
    EXPECT_EQ(window->discountDate()->date(), QDate(2026, 3, 12));
    EXPECT_EQ(window->discountAmount()->text(), u"24.69"_s);
    EXPECT_EQ(window->owing()->text(), u"1,234.56"_s);

    // Clearing the vendor takes its terms away.
    EXPECT_TRUE(window->chooseVendorNumber(QString()));
    EXPECT_EQ(window->dueDate()->date(), std::nullopt);
    EXPECT_EQ(window->discountAmount()->text(), QString());
}

TEST(TfrmAPInvoice, EnterInTheVendorNumberChoosesTheVendorAndEscapePutsItBack)
{
    APInvoiceWindowBooks books;
    ap::TfrmAPInvoice* window = openNewInvoice(books);
    QTest::keyClicks(window->vendorNo(), u"2001"_s);
    // Return commits the typed number, selects vendor 20 and brings its due date.
    QTest::keyClick(window->vendorNo(), Qt::Key_Return);
    EXPECT_EQ(window->vendorLookup()->currentId(), 20);
    EXPECT_EQ(window->dueDate()->date(), QDate(2026, 3, 31));

    typeInto(window->vendorNo(), u"99"_s);
    // Escape throws away the unconfirmed "99" and puts back the chosen vendor's number without any
    // message.
    QTest::keyClick(window->vendorNo(), Qt::Key_Escape);
    EXPECT_EQ(window->vendorNo()->text(), u"2001"_s);
    EXPECT_TRUE(books.responder.shown().isEmpty());
}

TEST(TfrmAPInvoice, APostedInvoiceIsOnlyShown)
{
    APInvoiceWindowBooks books;
    books.addInvoice(1, 20, u"P-1"_s, 20000, {line(1, 5, 20000)});
    // Every invoice is marked posted, and the window then opens read-only.
    books.db().execute(u"UPDATE APInv SET Posted = 1"_s);
    ap::TfrmAPInvoice* window = openInvoice(books, 1);

    EXPECT_TRUE(window->isReadOnly());
    EXPECT_TRUE(window->postedLabel()->isVisible());
    for (QLineEdit* edit :
         {window->vendorNo(), window->invoiceNo(), window->amount(), window->period()})
        EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
    // No grid cell can be edited, and appending through the grid adds no row.
    EXPECT_FALSE(window->lines()->flags(window->lines()->index(0, 0)) & Qt::ItemIsEditable);
    window->grid()->appendLine();
    EXPECT_EQ(window->lines()->rowCount(), 1);

    // OK only closes: nothing is asked and nothing written.
    window->okButton()->click();
    EXPECT_TRUE(books.responder.shown().isEmpty());
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM APInvDet"_s), 1);
}

TEST(TfrmAPInvoices, DeleteAsksAboutTheInvoiceAndRefusesAPostedOne)
{
    for (bool posted : {false, true}) {
        SCOPED_TRACE(posted);
        APInvoiceWindowBooks books;
        books.addInvoice(1, 20, u"D-1"_s, 20000, {line(1, 5, 20000)});
        if (posted)
            books.db().execute(u"UPDATE APInv SET Posted = 1"_s);
        ap::TfrmAPInvoices list(books.context);
        // The list hands its post dialog to this runner; this one returns false without posting.
        list.setPostRunner([](ap::TfrmAPInvoicesPost&) { return false; });
        list.show();
        // Two OKs are queued: one for the delete question and one for the refusal a posted invoice
        // adds.
        books.responder.expect({ui::MessageButton::OK, ui::MessageButton::OK});

        list.action(ui::ListCommand::Delete)->trigger();

        QStringList expected{ap::messages::deleteInvoiceQuestion(u"D-1"_s)};
        if (posted)
            expected << ap::messages::invoiceAlreadyPosted(u"D-1"_s);
        EXPECT_EQ(books.responder.texts(), expected);
        // The unposted invoice goes with its line, and the posted one keeps both rows.
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM APInv"_s), posted ? 1 : 0);
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM APInvDet"_s), posted ? 1 : 0);
    }
}

TEST(TfrmAPInvoices, TheCaptionFollowsOutstandingAndFilter)
{
    APInvoiceWindowBooks books;
    books.addInvoice(1, 20, u"O-1"_s, 20000, {line(1, 5, 20000)});
    books.addInvoice(2, 20, u"O-2"_s, 10000, {line(1, 5, 10000)});
    // Invoice 2 is paid and posted, so it is the one row that leaves the outstanding view and the
    // one the Posted filter keeps.
    books.db().execute(u"UPDATE APInv SET Owing = 0, Posted = 1 WHERE APInvoiceID = 2"_s);
    ap::TfrmAPInvoices list(books.context);
    list.setPostRunner([](ap::TfrmAPInvoicesPost&) { return false; });
    list.show();
    EXPECT_EQ(list.windowTitle(), u"AP Invoices (Outstanding)"_s);
    EXPECT_EQ(list.rowCount(), 1);

    // The action toggles the outstanding view, and the caption follows the view and the filter.
    list.outstandingAction()->trigger();
    EXPECT_EQ(list.windowTitle(), u"AP Invoices"_s);
    EXPECT_EQ(list.rowCount(), 2);

    list.invoicesFilter()->posted()->setChoice(ui::YesNoAll::Yes);
    list.setFilterOn(true);
    EXPECT_EQ(list.windowTitle(), u"AP Invoices (Filtered)"_s);
    EXPECT_EQ(list.rowCount(), 1);

    list.outstandingAction()->trigger();
    // Outstanding and posted together leave nothing, because the only posted invoice owes nothing.
    EXPECT_EQ(list.windowTitle(), u"AP Invoices (Outstanding, Filtered)"_s);
    EXPECT_EQ(list.rowCount(), 0);
}

TEST(TfrmAPInvoices, FindTellsWhatWasNotFoundAndStaysOpen)
{
    APInvoiceWindowBooks books;
    books.addInvoice(1, 20, u"F-1"_s, 20000, {line(1, 5, 20000)});
    books.addInvoice(2, 20, u"F-2"_s, 10000, {line(1, 5, 10000)});
    ap::TfrmAPInvoices list(books.context);
    list.setPostRunner([](ap::TfrmAPInvoicesPost&) { return false; });
    list.show();
    ap::TfrmAPInvoicesFind* find = list.invoicesFind();
    find->show();

    typeInto(find->invoiceNoEdit(), u"F-9"_s);
    books.responder.expect({ui::MessageButton::OK});
    // A number with no invoice keeps the find window open so that it can be corrected.
    find->okButton()->click();
    EXPECT_EQ(books.responder.texts(), QStringList{ap::messages::invoiceNotFound(u"F-9"_s)});
    EXPECT_TRUE(find->isVisible());

    typeInto(find->invoiceNoEdit(), u"F-2"_s);
    find->okButton()->click();
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(list.currentKey(), 2);
    // A successful search closes the window, moves the list to invoice 2 and clears the number
    // typed.
    EXPECT_TRUE(find->invoiceNoEdit()->text().isEmpty());
}

TEST(TfrmAPInvoices, ClosingWithUnpostedInvoicesOffersToPostThemAndThenTheirVouchers)
{
    for (bool unposted : {true, false}) {
        SCOPED_TRACE(unposted);
        APInvoiceWindowBooks books;
        books.addInvoice(1, 20, u"C-1"_s, 20000, {line(1, 5, 20000)});
        if (!unposted)
            books.db().execute(u"UPDATE APInv SET Posted = 1"_s);
        ap::TfrmAPInvoices list(books.context);
        QStringList offered;
        // The runner records what the dialog offers, runs the posting and reports whether the
        // dialog was accepted. The voucher runner only records its offer.
        list.setPostRunner([&](ap::TfrmAPInvoicesPost& dialog) {
            offered << dialog.countLabel()->text();
            dialog.runPosting();
            return dialog.result() == QDialog::Accepted;
        });
        list.setJVPostRunner([&](gl::TfrmJVsPost& dialog) {
            offered << dialog.countLabel()->text();
            return false;
        });
        list.show();

        // Exiting with an unposted invoice offers its posting first and then the vouchers that
        // posting made; with nothing unposted neither dialog appears.
        list.action(ui::ListCommand::Exit)->trigger();

        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(offered, unposted ? (QStringList{u"1 invoice(s) to be posted"_s,
                                                   u"1 JV(s) to be posted"_s})
                                    : QStringList());
        // In both cases exactly one invoice ends up posted: the unposted one by this run, or the
        // one posted beforehand.
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM APInv WHERE Posted = 1"_s), 1);
    }
}

TEST(TfrmAPInvoicesPost, RefusesWhileAnInvoiceWindowIsOpen)
{
    APInvoiceWindowBooks books;
    books.addInvoice(1, 20, u"R-1"_s, 20000, {line(1, 5, 20000)});
    // The editor is left open on purpose; the fixture's destructor removes it.
    openInvoice(books, 1);
    ap::TfrmAPInvoicesPost dialog(books.context);
    books.responder.expect({ui::MessageButton::OK});

    // Posting is refused while an invoice editor is open, and nothing is posted.
    dialog.runPosting();

    EXPECT_EQ(books.responder.texts(), QStringList{ap::messages::InvoiceWindowOpen});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM APInv WHERE Posted = 1"_s), 0);
}

TEST(TfrmAPInvoicesPost, ABusyLockIsAskedAsRetryOrCancelWithTheLocksText)
{
    struct Case {
        QString table;
        QString text;
    };
    const Case cases[] = {{u"APInv"_s, ap::messages::InvoicesBusy},
                          {u"VBalance"_s, ap::messages::VendorBalanceBusy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        APInvoiceWindowBooks books;
        books.addInvoice(1, 20, u"L-1"_s, 20000, {line(1, 5, 20000)});
        ap::TfrmAPInvoicesPost dialog(books.context);
        // A lock is held on the given table of the same database file, so that posting finds it
        // busy.
        gltest::LockHolder holder(books.databasePath(), u"write"_s, c.table);
        ASSERT_TRUE(holder.ready());
        // Retry meets the lock again and asks a second time, and Cancel then ends the run; that
        // gives two boxes with the same text.
        books.responder.expect({ui::MessageButton::Retry, ui::MessageButton::Cancel});

        dialog.runPosting();

        ASSERT_EQ(books.responder.shown().size(), 2);
        for (const ui::MessageBox& box : books.responder.shown()) {
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.buttons, (QList<ui::MessageButton>{ui::MessageButton::Retry,
                                                             ui::MessageButton::Cancel}));
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM APInv WHERE Posted = 1"_s), 0);
        // The cancelled run leaves no invoice posted and no voucher written.
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM JV"_s), 0);
    }
}

TEST(TfrmAPInvoicesPost, NothingToPostClosesWithCancel)
{
    APInvoiceWindowBooks books;
    ap::TfrmAPInvoicesPost dialog(books.context);
    // With no unposted invoices the count reads 0, and running closes the dialog as rejected
    // without any message.
    EXPECT_EQ(dialog.countLabel()->text(), u"0 invoice(s) to be posted"_s);
    dialog.runPosting();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(books.responder.shown().isEmpty());
}

} // namespace

namespace {

// Period 12 checks that the column is wide enough for a two-digit period with the year.
TEST(TfrmAPInvoices, ATwoDigitPeriodShowsWhole)
{
    APInvoiceWindowBooks books;
    // The last two arguments place the invoice in period 12 of 2026.
    books.addInvoice(1, 20, u"P-1"_s, 20000, {line(1, 5, 20000)}, 2026, 12);
    ap::TfrmAPInvoices list(books.context);
    list.setPostRunner([](ap::TfrmAPInvoicesPost&) { return false; });
    list.show();
    QTableView* grid = list.grid();
    ASSERT_EQ(grid->model()->index(0, ap::TfrmAPInvoices::Period).data(), QVariant(u"12/2026"_s));
    // The text and the margins a cell keeps on both sides of it.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // The column must fit the text of "12/2026" plus the margin the test computes on each side.
    EXPECT_GE(grid->columnWidth(ap::TfrmAPInvoices::Period),
              grid->fontMetrics().horizontalAdvance(u"12/2026"_s) + 2 * margin);
}

} // namespace
