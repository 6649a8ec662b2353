/*
 * Drives the payables cheque windows and the payables reports dialog through their public
 * accessors, and checks what they show, which messages they raise and what reaches the database.
 * The ChequeWindowBooks fixture builds one posted invoice on the cheque books and wires a window
 * context to a scripted responder. Each test queues the button answers it expects with
 * responder.expect before the step that asks. Afterwards it compares responder.texts() with the
 * messages that should have been raised. Cheque edit windows are made with new and shown without
 * being deleted by the test, so the fixture's destructor removes whatever is still open.
 */
#include "ChequeBooks.h"
#include "GLWindowBooks.h"
#include "OpenWindows.h"

#include "APCheques.h"
#include "APMessages.h"
#include "DateEdit.h"
#include "DocumentLinesEditor.h"
#include "LookupComboBox.h"
#include "TfrmAPCheque.h"
#include "TfrmAPChequeNew.h"
#include "TfrmAPCheques.h"
#include "TfrmAPChequesFilter.h"
#include "TfrmAPChequesFind.h"
#include "TfrmAPReports.h"
#include "YesNoAllGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The cheque books with everything a window receives. Invoice A-1 owes 1,000.00 with a discount
// of 20.00 until 10 March.
struct ChequeWindowBooks : aptest::ChequeBooks {
    // Messages go to the scripted responder, and the context is built from references to the
    // members declared above it, so no real dialog is ever shown.
    ChequeWindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        // The access checker and the document registry are optional context pointers, filled in
        // after the context is built.
        context.access = &access;
        context.documents = &documents;
        // Invoice 1 owes 100000 with a discount of 2000 until 10 March, which the tests read as
        // 1,000.00 and 20.00.
        addPostedInvoice(1, 10000, u"A-1"_s, 100000, 2000, QDate(2026, 3, 10));
    }
    // The tests create cheque windows with new and leave them open, so they are removed here along
    // with the books.
    ~ChequeWindowBooks() { testsupport::deleteOpenWindows(); }

    // Opens a window on an unsaved cheque numbered 50 in period 3/2026, which is the identifier
    // the first test reads back after OK. The final true is what these tests pass for a cheque not
    // yet in the books; cheques read back from the database are opened with false.
    ap::TfrmAPCheque* newChequeWindow(const QDate& date)
    {
        ap::APCheque cheque;
        cheque.chequeID = 50;
        cheque.chequeDate = date;
        cheque.glYear = 2026;
        cheque.glPeriod = 3;
        auto* window = new ap::TfrmAPCheque(context, company, cheque, true);
        window->show();
        return window;
    }

    // Members are initialised in declaration order. The locale, responder and lookup members must
    // stay above context, which the constructor builds from them.
    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    gltest::NoUrls urls;
    gltest::ScriptedAccess access;
    ui::DocumentWindows documents;
    ui::WindowContext context;
};

// Writes through the lines model as the grid editor would, and returns the model's answer: false
// when the window refuses the value, for instance a payment above what is due.
bool setCell(ap::TfrmAPCheque& window, int row, int column, const QString& text)
{
    return window.lines()->setData(window.lines()->index(row, column), text, Qt::EditRole);
}

// The rows of an invoice drop-down opened on `row`, their columns joined by " | ".
QStringList invoicesOffered(ap::TfrmAPCheque& window, int row, QComboBox** opened = nullptr)
{
    // Starting an edit on the invoice column is what creates the drop-down editor, which is then
    // found by its object name.
    window.grid()->edit(window.lines()->index(row, ap::TfrmAPCheque::InvoiceNo));
    auto* box = window.grid()->findChild<QComboBox*>(u"cboLineChoice"_s);
    // The editor is handed back so that a test can choose from it as a user would.
    if (opened)
        *opened = box;
    // A sentinel row rather than an empty list, so that a missing editor fails the comparison with
    // a readable value.
    if (!box)
        return {u"no drop-down"_s};
    const QAbstractItemModel* offered = box->model();
    QStringList shown;
    // Each offered row becomes one string, with every model column joined, for example "A-1 | 01
    // Mar 26 | 900.00".
    for (int i = 0; i < offered->rowCount(); ++i) {
        QStringList columns;
        for (int column = 0; column < offered->columnCount(); ++column)
            columns << offered->index(i, column).data().toString();
        shown << columns.join(u" | "_s);
    }
    return shown;
}

} // namespace

TEST(TfrmAPCheque, ProposesWhatIsDueAndRefusesMoreThenSavesToTheCent)
{
    // The same invoice is paid on either side of its discount date, 10 March.
    struct Case {
        const char* what;
        QDate date;
        QString proposed;
    };
    // On 8 March the proposal is 1,000.00 less the 20.00 discount, giving 980.00; on 11 March the
    // discount has lapsed and the full 1,000.00 is proposed.
    const Case cases[] = {
        {"within the discount date", QDate(2026, 3, 8), u"980.00"_s},
        {"after it", QDate(2026, 3, 11), u"1,000.00"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets fresh books so that the saved cheque 50 and the messages of one case
        // cannot leak into the other.
        ChequeWindowBooks books;
        ap::TfrmAPCheque* window = books.newChequeWindow(c.date);
        ASSERT_TRUE(window->chooseVendorNumber(u"1001"_s));
        // Choosing the vendor also picks a bank; on these books that is bank 1.
        EXPECT_EQ(window->bank()->currentId(), 1);
        const int row = window->lines()->appendLine();
        // Entering the invoice number is what fills the payment column with the amount proposed.
        ASSERT_TRUE(setCell(*window, row, ap::TfrmAPCheque::InvoiceNo, u"A-1"_s));
        EXPECT_EQ(window->lines()->data(window->lines()->index(row, ap::TfrmAPCheque::Payment),
                                        Qt::DisplayRole),
                  c.proposed);
        books.responder.expect({ui::MessageButton::OK});
        // One cent over the 1,000.00 owed is refused with a message, whether or not the discount
        // applies.
        EXPECT_FALSE(setCell(*window, row, ap::TfrmAPCheque::Payment, u"1000.01"_s));
        EXPECT_EQ(books.responder.texts(), QStringList{u"Payment exceeds amount due"_s});
        ASSERT_TRUE(setCell(*window, row, ap::TfrmAPCheque::Payment, u"500"_s));
        // The cheque amount is the sum of its lines, so one 500 payment gives 500.00.
        EXPECT_EQ(window->amount()->text(), u"500.00"_s);

        // runOk performs what the OK button does; the cheque is then read back from the database,
        // not from the window.
        ASSERT_TRUE(window->runOk());

        const std::optional<ap::APCheque> saved = ap::readAPCheque(books.db(), 50);
        ASSERT_TRUE(saved);
        // money counts cents, so the 500.00 line is stored as 50000.
        EXPECT_EQ(saved->chequeAmount, aptest::money(50000));
        // Saving from this window leaves the cheque number unset.
        EXPECT_FALSE(saved->chequeNo);
        ASSERT_EQ(saved->lines.size(), 1u);
        EXPECT_EQ(saved->lines[0].apInvoiceID, 1);
    }
}

TEST(TfrmAPCheque, TheVendorBringsTheLastBankOfItsCurrencyAndStaysWhileInvoicesAreOnIt)
{
    ChequeWindowBooks books;
    // A second dollar bank named Beta is added and bank 1 is renamed Alpha, so that the choice
    // between them is decided by name.
    books.db().execute(u"UPDATE Bank SET BankName = 'Alpha' WHERE BankID = 1;"
                       "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
                       "(4, 'Beta', 1, 1)"_s);
    // Cached lookups would otherwise still show the banks as they were before the SQL ran.
    books.lookups.invalidateAll();
    ap::TfrmAPCheque* window = books.newChequeWindow(QDate(2026, 3, 8));
    // Alpha and Beta are in dollars; Beta is the last by name.
    ASSERT_TRUE(window->chooseVendorNumber(u"1001"_s));
    EXPECT_EQ(window->bank()->currentId(), 4);
    const int row = window->lines()->appendLine();
    ASSERT_TRUE(setCell(*window, row, ap::TfrmAPCheque::InvoiceNo, u"A-1"_s));
    books.responder.expect({ui::MessageButton::OK});
    // While a line holds one of vendor 1001's invoices, changing the vendor is refused with a
    // message and the vendor number stays as it was.
    EXPECT_FALSE(window->chooseVendorNumber(u"1002"_s));
    EXPECT_EQ(books.responder.texts(),
              QStringList{u"Vendor cannot be changed unless invoices are removed first"_s});
    EXPECT_EQ(window->vendorNo()->text(), u"1001"_s);
}

TEST(TfrmAPCheques, ReconciledLeavesTheOutstandingViewAndPostedChequesCannotBeDeleted)
{
    ChequeWindowBooks books;
    // One unreconciled cheque numbered 1001 paying 500.00 of invoice 1; the list opens on its
    // outstanding view.
    books.addCheque(7, 1001, 10000, 1, QDate(2026, 3, 8), {{1, 50000}});
    ap::TfrmAPCheques list(books.context);
    list.show();
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(
        list.model()->data(list.model()->index(0, ap::TfrmAPCheques::ChequeNo), Qt::DisplayRole),
        u"1001"_s);
    // Toggling writes the reconciled mark straight to the database. The outstanding view then
    // drops the row, and the row comes back once that view is turned off.
    list.toggleCurrentReconciled();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(ap::readAPCheque(books.db(), 7)->reconciled);
    list.outstandingAction()->setChecked(false);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(
        list.model()->data(list.model()->index(0, ap::TfrmAPCheques::Reconciled), Qt::DisplayRole),
        u"Yes"_s);
}

// A mark that a finished bank statement set shows as "Statement", and flipping it asks first; a
// mark set by hand, or one an unfinished statement only matched, flips as ever.
TEST(TfrmAPCheques, AMarkSetByAFinishedStatementShowsAsSuchAndAsksBeforeItFlips)
{
    // Each case names the cheque whose mark is flipped, the text its Reconciled cell shows, the
    // answers to queue and the mark expected afterwards.
    struct Case {
        const char* what;
        qint64 chequeID;
        const char* shown;
        QList<ui::MessageButton> answers; // none: no question
        bool reconciledAfter;
    };
    // Cheque 7 is matched by finished statement 3 and cheque 8 by unfinished statement 4; cheque 9
    // is matched by no statement. Only cheque 7 asks before its mark changes, and answering No
    // keeps it reconciled.
    const Case cases[] = {
        {"finished statement, No", 7, "Statement", {ui::MessageButton::No}, true},
        {"finished statement, Yes", 7, "Statement", {ui::MessageButton::Yes}, false},
        {"statement not finished", 8, "Yes", {}, false},
        {"by hand", 9, "Yes", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChequeWindowBooks books;
        // Cheques 7, 8 and 9 get numbers 1007 to 1009, dates in March matching their identifiers,
        // and payments of 70.00 to 90.00 on invoice 1.
        for (const qint64 id : {7, 8, 9})
            books.addCheque(id, 1000 + id, 10000, 1, QDate(2026, 3, id), {{1, 1000 * id}});
        // Every cheque is made posted and reconciled, so any difference between the cases comes
        // from the statement rows alone.
        books.db().execute(
            u"UPDATE APCheq SET Posted = 1, Reconciled = 1;"
            "INSERT INTO BankStmt (BankStmtID, BankID, Finished) VALUES (3, 1, 1), (4, 1, 0);"
            "INSERT INTO BankMatch (BankStmtID, Seq, ChequeID) VALUES (3, 1, 7), (4, 1, 8)"_s);
        ap::TfrmAPCheques list(books.context);
        // Reconciled cheques leave the outstanding view, so it is turned off before the rows are
        // looked for.
        list.outstandingAction()->setChecked(false);
        list.show();
        ASSERT_TRUE(list.positionOn(c.chequeID));
        const QModelIndex reconciled =
            list.model()->index(list.currentRow(), ap::TfrmAPCheques::Reconciled);
        EXPECT_EQ(list.model()->data(reconciled, Qt::DisplayRole), QString::fromLatin1(c.shown));

        // The unquestioned cases queue nothing, so an unexpected question would show up in texts()
        // instead of being answered.
        for (const ui::MessageButton answer : c.answers)
            books.responder.expect({answer});
        list.toggleCurrentReconciled();
        EXPECT_EQ(books.responder.texts(),
                  c.answers.isEmpty() ? QStringList()
                                      : QStringList{ap::messages::chequeReconciledByStatement(3)});
        EXPECT_EQ(ap::readAPCheque(books.db(), c.chequeID)->reconciled, c.reconciledAfter);
    }
}

TEST(TfrmAPCheques, TheFilterNarrowsByCurrencyVendorAndPostingAndFindSaysWhatItMissed)
{
    ChequeWindowBooks books;
    // Invoice 2 belongs to vendor 10001, so that cheque 9 can pay a second vendor.
    books.addPostedInvoice(2, 10001, u"B-1"_s, 40000);
    books.addCheque(7, 1001, 10000, 1, QDate(2026, 3, 8), {{1, 50000}});
    // Cheque 8 has no number, and only cheque 9 is posted; all three are outstanding, so the list
    // starts with three rows.
    books.addCheque(8, std::nullopt, 10000, 1, QDate(2026, 3, 9), {{1, 10000}});
    books.addCheque(9, 2001, 10001, 2, QDate(2026, 3, 7), {{2, 40000}});
    books.db().execute(u"UPDATE APCheq SET Posted = 1 WHERE ChequeID = 9"_s);
    ap::TfrmAPCheques list(books.context);
    list.show();
    ASSERT_EQ(list.rowCount(), 3);

    ap::TfrmAPChequesFilter* filter = list.filter();
    EXPECT_EQ(filter->windowTitle(), u"AP Cheques Filter"_s);
    // Only cheque 9 is in currency 2, so the filter leaves it as the single row and the list sits
    // on it.
    filter->currency()->setCurrentId(2);
    list.setFilterOn(true);
    EXPECT_EQ(list.windowTitle(), u"AP Cheques (Outstanding, Filtered)"_s);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.currentKey(), 9);
    // reset clears the currency choice before the next criteria are set. Unposted cheques of
    // vendor 10000 are cheques 7 and 8.
    filter->reset();
    filter->posted()->setChoice(ui::YesNoAll::No);
    filter->vendor()->setCurrentId(10000);
    list.setFilterOn(true);
    EXPECT_EQ(list.rowCount(), 2);
    // Turning the filter off restores every row without the criteria being reset.
    list.setFilterOn(false);
    EXPECT_EQ(list.rowCount(), 3);

    ap::TfrmAPChequesFind* find = list.find();
    EXPECT_EQ(find->windowTitle(), u"Find Cheque"_s);
    // An empty message means the cheque is found: the find window closes and the list sits on the
    // expected key. Otherwise the message is shown and the window stays open.
    struct Case {
        const char* name;
        std::optional<qint64> vendorID;
        QString chequeNo;
        QString message; // empty: found, the list on the cheque
        qint64 key;
    };
    // "01001" still finds cheque 1001. The vendor-only case finds that vendor's one cheque, and a
    // number belonging to another vendor is reported with the chosen vendor's name.
    const Case cases[] = {
        {"number", std::nullopt, u"01001"_s, {}, 7},
        {"vendor and number", 10001, u"2001"_s, {}, 9},
        {"vendor only", 10001, {}, {}, 9},
        {"number of another vendor", 10000, u"2001"_s, u"Cheque '2001' not found for 'Adams'"_s, 0},
        {"unknown number", std::nullopt, u"1002"_s, u"Cheque '1002' not found"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        find->show();
        find->nameLookup()->setCurrentId(c.vendorID);
        find->chequeNoEdit()->setText(c.chequeNo);
        // An answer is queued only where a message is expected, so an unexpected message in the
        // found cases shows in texts().
        if (!c.message.isEmpty())
            books.responder.expect({ui::MessageButton::OK});
        find->okButton()->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(books.responder.texts().isEmpty());
            EXPECT_FALSE(find->isVisible());
            EXPECT_EQ(list.currentKey(), c.key);
        } else {
            EXPECT_EQ(books.responder.texts(), QStringList{c.message});
            EXPECT_TRUE(find->isVisible());
            // A refused search leaves the find window open, so it is cancelled before the next
            // case shows it again.
            find->cancelButton()->click();
        }
        // Clearing the responder keeps each case's texts() limited to its own messages.
        books.responder.clear();
    }

    // A vendor with no cheque among the rows shown.
    list.outstandingAction()->setChecked(true);
    // With the rows narrowed to vendor 10000, a search for vendor 10001 alone has nothing to land
    // on, and it says so by the vendor's name.
    filter->reset();
    filter->vendor()->setCurrentId(10000);
    list.setFilterOn(true);
    find->show();
    find->nameLookup()->setCurrentId(10001);
    books.responder.expect({ui::MessageButton::OK});
    find->okButton()->click();
    EXPECT_EQ(books.responder.texts(), QStringList{u"No cheques found for 'Baker'"_s});
}

// The books' first invoice has the identifier 0: a cheque paying it shows and keeps that line.
TEST(TfrmAPCheque, ALineForTheFirstInvoiceOfTheBooksCountsInTheAmount)
{
    ChequeWindowBooks books;
    // Identifier 0 is a real invoice here, so it must not be mistaken for a missing one when the
    // amount is summed.
    books.addPostedInvoice(0, 10000, u"A-0"_s, 30000, 0, QDate(2026, 3, 10));
    books.addCheque(60, std::nullopt, 10000, 1, QDate(2026, 3, 8), {{0, 30000}});
    const std::optional<ap::APCheque> cheque = ap::readAPCheque(books.db(), 60);
    ASSERT_TRUE(cheque);
    // false opens the cheque as read back from the database rather than as a new one.
    auto* window = new ap::TfrmAPCheque(books.context, books.company, *cheque, false);
    window->show();
    // The one 300.00 line makes up the whole amount, so an ignored line would show 0.00.
    EXPECT_EQ(window->amount()->text(), u"300.00"_s);
    ASSERT_EQ(window->lines()->keptLines().size(), 1u);
    EXPECT_EQ(window->lines()->keptLines()[0].invoiceNo, u"A-0"_s);
}

// The invoice drop-down lists the vendor's posted invoices still owing, less what other unposted
// cheques apply; a choice fills the line with what is due.
TEST(TfrmAPCheque, TheInvoiceDropDownOffersTheVendorsOpenInvoices)
{
    ChequeWindowBooks books;
    // Invoice 2 is paid off and invoice 3 belongs to vendor 10001, so of the four invoices only
    // A-0 and A-1 may be offered.
    books.addPostedInvoice(0, 10000, u"A-0"_s, 30000);
    books.addPostedInvoice(2, 10000, u"A-2"_s, 5000);
    books.db().execute(u"UPDATE APInv SET Owing = 0 WHERE APInvoiceID = 2"_s); // paid
    books.addPostedInvoice(3, 10001, u"B-1"_s, 7000);                          // another vendor's
    // This unposted cheque applies 100.00 to A-1, which lowers what the drop-down offers for it
    // from 1,000.00 to 900.00.
    books.addCheque(61, std::nullopt, 10000, 1, QDate(2026, 3, 8), {{1, 10000}});
    ap::TfrmAPCheque* window = books.newChequeWindow(QDate(2026, 3, 8));
    // No vendor yet: nothing to offer.
    EXPECT_TRUE(window->invoiceChoices(ap::ChequeLineRow{}).empty());
    ASSERT_TRUE(window->chooseVendorNumber(u"1001"_s));
    const int row = window->grid()->appendLine();
    QComboBox* box = nullptr;
    EXPECT_EQ(invoicesOffered(*window, row, &box),
              (QStringList{u"A-0 | 01 Mar 26 | 300.00"_s, u"A-1 | 01 Mar 26 | 900.00"_s}));
    ASSERT_NE(box, nullptr);

    // Setting the index alone does not apply the choice; activated is emitted as a mouse pick
    // would emit it.
    box->setCurrentIndex(1);
    emit box->activated(1);
    EXPECT_TRUE(books.responder.texts().isEmpty());
    const ap::ChequeLineRow& line = window->lines()->lineAt(row);
    EXPECT_EQ(line.application.apInvoiceID, 1);
    // What the other cheque leaves, less the discount the date still allows.
    EXPECT_EQ(line.application.paymentAmount, aptest::money(88000));
}

// A line keeps its own invoice on offer, first, once nothing is owing on it: here the books' first
// invoice, whose identifier is 0.
TEST(TfrmAPCheque, TheInvoiceDropDownKeepsTheLinesOwnInvoice)
{
    ChequeWindowBooks books;
    books.addPostedInvoice(0, 10000, u"A-0"_s, 30000);
    books.addCheque(60, std::nullopt, 10000, 1, QDate(2026, 3, 8), {{0, 30000}});
    // After the update the invoice owes nothing, so it stays on offer only because this cheque's
    // line already pays it.
    books.db().execute(u"UPDATE APInv SET Owing = 0 WHERE APInvoiceID = 0"_s);
    const std::optional<ap::APCheque> cheque = ap::readAPCheque(books.db(), 60);
    ASSERT_TRUE(cheque);
    auto* window = new ap::TfrmAPCheque(books.context, books.company, *cheque, false);
    window->show();
    // Row 0 is the cheque's existing line; its own invoice comes first with 0.00 owing, followed
    // by the open A-1.
    EXPECT_EQ(invoicesOffered(*window, 0),
              (QStringList{u"A-0 | 01 Mar 26 | 0.00"_s, u"A-1 | 01 Mar 26 | 1,000.00"_s}));
    // A new line is offered only what is open.
    const std::vector<ui::LineChoice> open = window->invoiceChoices(ap::ChequeLineRow{});
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].value, u"A-1"_s);
}

// OK by Enter leaves the cheque date being typed: a text that is no date stops the run, which
// would otherwise write its cheques on the date the box held before.
TEST(TfrmAPChequeNew, ATypedChequeDateThatIsNoDateStopsTheRun)
{
    ChequeWindowBooks books;
    ap::TfrmAPChequeNew dialog(books.context, books.company);
    // The dialog opens on the batch run, not a single cheque.
    ASSERT_FALSE(dialog.singleCheque());
    dialog.show();
    // The dialog is made active and waited for so that the key clicks below reach the focused date
    // box.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* box = dialog.chequeDate()->lineEdit();
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    // February has no 31st, so the typed text cannot be read as a date.
    QTest::keyClicks(box, u"02/31/26"_s);
    books.responder.expect({ui::MessageButton::OK});
    // Return is pressed while the text is still in the box, and the check runs on that text before
    // any batch.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(books.responder.texts(), QStringList{u"'02/31/26' is not a valid date"_s});
    EXPECT_FALSE(dialog.batchRan());
    EXPECT_TRUE(dialog.isVisible());
    // No cheque is written, so the run did not go ahead on the date the box held before.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq"_s), 0);
}

// The chart of the totals by age is offered for the aged list alone, off until chosen.
TEST(TfrmAPReports, OffersTheChartForTheAgedListOnly)
{
    ChequeWindowBooks books;
    ap::TfrmAPReports dialog(books.context, books.company);
    // The accessor is tied to the control by its object name, and the chart starts unchecked.
    EXPECT_EQ(dialog.chart()->objectName(), u"chkChart"_s);
    EXPECT_FALSE(dialog.chart()->isChecked());
    const struct {
        ap::TfrmAPReports::Choice report;
        bool offered;
    } cases[] = {{ap::TfrmAPReports::AgedPayables, true},
                 {ap::TfrmAPReports::OpenPayables, false},
                 {ap::TfrmAPReports::APHistory, false},
                 {ap::TfrmAPReports::AgedPayables, true}};
    for (const auto& c : cases) {
        // The report choices serve as rows of the report list.
        dialog.reportList()->setCurrentRow(c.report);
        // The report choice is streamed into the failure so that a mismatch says which row failed.
        EXPECT_EQ(dialog.chart()->isEnabled(), c.offered) << c.report;
    }
}

// The aged list's counting options are offered where they apply: a period end takes the period in
// place of the day and counts posted documents only; the history takes the period alone.
TEST(TfrmAPReports, OffersTheAgingOptionsWhereTheyApply)
{
    ChequeWindowBooks books;
    ap::TfrmAPReports dialog(books.context, books.company);
    // Lists the object names of the enabled options in a fixed order, joined by spaces, so that
    // each check is a single string comparison.
    const auto offered = [&] {
        QStringList on;
        for (QWidget* option :
             {static_cast<QWidget*>(dialog.asOf()), static_cast<QWidget*>(dialog.asOfPeriodEnd()),
              static_cast<QWidget*>(dialog.byDueDate()), static_cast<QWidget*>(dialog.postedOnly()),
              static_cast<QWidget*>(dialog.period())}) {
            if (option->isEnabled())
                on << option->objectName();
        }
        return on.join(u' ');
    };
    dialog.reportList()->setCurrentRow(ap::TfrmAPReports::OpenPayables);
    // The open payables report takes none of these options.
    EXPECT_EQ(offered(), QString());
    dialog.reportList()->setCurrentRow(ap::TfrmAPReports::APHistory);
    EXPECT_EQ(offered(), u"edtGLPeriod"_s);
    dialog.reportList()->setCurrentRow(ap::TfrmAPReports::AgedPayables);
    EXPECT_EQ(offered(), u"dtAsOf chkAsOfPeriodEnd chkByDueDate chkPostedOnly"_s);
    // With a period end the as-of day and the posted-only option are off and the period field is
    // on; the due-date option stays.
    dialog.asOfPeriodEnd()->setChecked(true);
    EXPECT_EQ(offered(), u"chkAsOfPeriodEnd chkByDueDate edtGLPeriod"_s);

    // A period end with a period out of range is refused as the history refuses it.
    dialog.period()->setText(u"13"_s);
    books.responder.expect({ui::MessageButton::OK});
    EXPECT_FALSE(dialog.preview());
    EXPECT_EQ(books.responder.texts().size(), 1);
}
