/*
 * Tests that drive the receivables payment entry window, the payments list with its filter and
 * find dialog, and the receivables reports dialog through their public accessors, against a test
 * database seeded by a fixture. Each test builds a PaymentWindowBooks, which seeds one posted
 * invoice and wires a window context whose messages go to a scripted responder. A button must be
 * queued with expect before the call that raises a message; texts() then holds what was shown, in
 * order. Payment windows are created on the heap and left to the fixture's destructor to delete.
 */
#include "ARPaymentMessages.h"
#include "ARPayments.h"
#include "DateEdit.h"
#include "DocumentLinesEditor.h"
#include "GLWindowBooks.h"
#include "LookupComboBox.h"
#include "OpenWindows.h"
#include "PaymentBooks.h"
#include "TfrmARPayment.h"
#include "TfrmARPayments.h"
#include "TfrmARPaymentsFilter.h"
#include "TfrmARPaymentsFind.h"
#include "TfrmARReports.h"
#include "YesNoAllGroup.h"

#include "VendorWindowBooks.h"
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Invoice 1 "1001" of customer C1: 100.00 on 1 March, 2% in 10 days, posted.
struct PaymentWindowBooks : artest::PaymentBooks {
    // Members are built in declaration order, not the order written here: locale and responder
    // exist before messages and lookups take them, and context is built last from references to
    // all of them.
    PaymentWindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        // The context's brace initialiser takes five values; the access and document registries
        // are attached afterwards as pointers to members that live as long as the fixture.
        context.access = &access;
        context.documents = &documents;
        db().execute(u"INSERT INTO ARPmtCtl (NextPaymentID) VALUES (1)"_s);
        // Customer 20000 is the one the tests reach as C1; 10000 is 100.00, and 2 and 10 give 2%
        // for 10 days. A payment dated 9 March is 8 days after 1 March, so it may take 2.00.
        addPostedInvoice(1, 20000, u"1001"_s, 10000, QDate(2026, 3, 1), 2, 10);
        company.defaultPeriodPP = 3;
        company.defaultPeriodYYYY = 2026;
    }
    // The body runs before the members are destroyed, so the open windows go while the context
    // they refer to still exists.
    ~PaymentWindowBooks() { testsupport::deleteOpenWindows(); }

    // Each call builds a fresh payment dated 9 March 2026, inside the invoice's discount days, and
    // shows it so focus and key tests can reach its widgets.
    ar::TfrmARPayment* newPaymentWindow()
    {
        auto* window = new ar::TfrmARPayment(
            context, company, ar::newARPayment(db(), company, QDate(2026, 3, 9)), true);
        window->show();
        return window;
    }

    // US English reads typed dates month first, so 03/02/26 is 2 March, and it formats amounts
    // with a dot, as in 98.00.
    QLocale locale{QLocale::English, QLocale::UnitedStates};
    // Answers each message the windows raise with the next queued button and keeps each text for
    // checking.
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    aptest::RecordedUrls urls;
    gltest::ScriptedAccess access;
    ui::DocumentWindows documents;
    // Declared last so that the references it is built from already exist.
    ui::WindowContext context;
};

// Writes through the lines model in EditRole, as a committed grid edit would; false means the
// model refused the value.
bool setCell(ar::TfrmARPayment& window, int row, int column, const QString& text)
{
    return window.lines()->setData(window.lines()->index(row, column), QVariant(text),
                                   Qt::EditRole);
}

} // namespace

// The customer brings the bank of its currency; the invoice chosen is paid less its discount;
// OK without an amount asks to take the allocated total, and the next OK saves.
TEST(TfrmARPayment, ANewPaymentTakesTheDiscountAndAsksForTheChequeAmount)
{
    PaymentWindowBooks books;
    ar::TfrmARPayment* window = books.newPaymentWindow();
    window->chequeNo()->setText(u"501"_s);
    ASSERT_TRUE(window->chooseCustomerNumber(u"C1"_s));
    // The bank follows from the chosen customer, not from any field the test sets.
    EXPECT_EQ(window->bank()->currentId(), std::optional<qint64>(1));
    const int row = window->grid()->appendLine();
    // Typing the number resolves invoice 1 and fills the line: 100.00 less 2% gives a payment of
    // 98.00 and a discount of 2.00.
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::InvoiceNo, u"1001"_s));
    const ar::PaymentLineRow& line = window->lines()->lineAt(row);
    EXPECT_EQ(line.paymentAmount, artest::money(9800));
    EXPECT_EQ(line.discTakenAmount, artest::money(200));

    // The Yes answers the cheque amount question. runOk still returns false, having only filled
    // the amount, and nothing is saved until the second OK.
    books.responder.expect({ui::MessageButton::Yes});
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(books.responder.texts(), QStringList{u"Cheque amount is 98.00\rIs this correct?"_s});
    EXPECT_EQ(window->amount()->text(), u"98.00"_s);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt"_s), 0);

    EXPECT_TRUE(window->runOk());
    // The database keeps four implied decimals, so 98.00 is stored as 980000 and the 2.00 discount
    // as 20000.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE ChequeNo = '501' AND "
                          u"ChequeAmount = 980000 AND BankID = 1"_s),
              1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInvPmt WHERE ARInvoiceID = 1 AND Seq = 1 AND "
                          u"PaymentAmount = 980000 AND DiscTakenAmount = 20000"_s),
              1);
}

// Enter in a typed customer number takes the customer and goes on to the cheque number, as the
// invoice's number box goes on to its date; it does not stop in the name list beside it.
TEST(TfrmARPayment, EnterInTheCustomerNumberGoesOnToTheChequeNumber)
{
    PaymentWindowBooks books;
    ar::TfrmARPayment* window = books.newPaymentWindow();
    QApplication::setActiveWindow(window);
    // Keys and focus only act in the active window, so the test waits for it before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->customerNo()->setFocus();
    QTest::keyClicks(window->customerNo(), u"C1"_s);
    QTest::keyClick(window->customerNo(), Qt::Key_Return);
    EXPECT_TRUE(window->chequeNo()->hasFocus())
        << "focus on " << QApplication::focusWidget()->objectName().toStdString();
    // The customer's name list must not have been left open by the Return.
    EXPECT_FALSE(window->customerLookup()->view()->isVisible());
    EXPECT_EQ(window->customerLookup()->currentId(), std::optional<qint64>(20000));
    EXPECT_EQ(window->bank()->currentId(), std::optional<qint64>(1));
    // The whole move happens without a single message.
    EXPECT_TRUE(books.responder.shown().isEmpty());
}

// Blanking the discount and paying 60.00 of the 100.00 invoice leaves 40.00 to write off to
// account 6900, and a line holding an invoice locks the customer.
TEST(TfrmARPayment, AskingToWriteOffTheRestAndRefusingAnotherCustomer)
{
    PaymentWindowBooks books;
    ar::TfrmARPayment* window = books.newPaymentWindow();
    window->chequeNo()->setText(u"502"_s);
    ASSERT_TRUE(window->chooseCustomerNumber(u"C1"_s));
    const int row = window->grid()->appendLine();
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::InvoiceNo, u"1001"_s));
    // Clearing the discount drops the 2.00, so the whole 100.00 stays owed against the 60.00 paid.
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::Discount, QString()));
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::Payment, u"60"_s));
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::Account, u"6900"_s));

    // The OK is used by the refusal of C2, which returns false and leaves C1 in place.
    books.responder.expect({ui::MessageButton::OK});
    EXPECT_FALSE(window->chooseCustomerNumber(u"C2"_s));
    books.responder.expect({ui::MessageButton::Yes});
    // Yes accepts the write-off, which the window puts on the line as 40.00, yet runOk still
    // returns false.
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(books.responder.texts(),
              (QStringList{u"Customer cannot be changed unless invoices are removed first"_s,
                           u"Do you want to write off the remaining 40.00?"_s}));
    EXPECT_EQ(window->lines()->lineAt(row).writeOffAmount, artest::money(4000));
}

// The invoice drop-down lists the customer's invoices still owing, with what other payments leave
// of it; a choice fills the line, an unposted invoice is offered but refused.
TEST(TfrmARPayment, TheInvoiceDropDownOffersTheCustomersOpenInvoices)
{
    PaymentWindowBooks books;
    books.addPostedInvoice(2, 20000, u"1002"_s, 5000, QDate(2026, 3, 2));
    // Invoice 2 is posted but owes nothing, so it must not be offered.
    books.db().execute(u"UPDATE ARInv SET Owing = 0 WHERE ARInvoiceID = 2"_s); // paid
    // The last argument is false, and the window later calls this invoice unposted; it is listed
    // anyway.
    books.addPostedInvoice(3, 20000, u"1003"_s, 4000, QDate(2026, 3, 3), 0, 0, 30, false);
    books.addPostedInvoice(4, 20001, u"2001"_s, 7000); // another customer's
    // Payment 7 allocates 30.00 to invoice 1, leaving 70.00 of its 100.00.
    books.addPayment(7, u"A7"_s, 20000, 1, QDate(2026, 3, 8), {{1, 3000}});
    ar::TfrmARPayment* window = books.newPaymentWindow();
    ASSERT_TRUE(window->chooseCustomerNumber(u"C1"_s));
    const int row = window->grid()->appendLine();
    // Opening the invoice cell for editing creates the drop-down editor looked up below by its
    // object name.
    window->grid()->edit(window->lines()->index(row, ar::TfrmARPayment::InvoiceNo));
    auto* box = window->grid()->findChild<QComboBox*>(u"cboLineChoice"_s);
    ASSERT_NE(box, nullptr);
    const QAbstractItemModel* offered = box->model();
    QStringList shown;
    for (int i = 0; i < offered->rowCount(); ++i) {
        QStringList columns;
        for (int column = 0; column < offered->columnCount(); ++column)
            columns << offered->index(i, column).data().toString();
        shown << columns.join(u" | "_s);
    }
    // Invoice 1002 (nothing owing) and 2001 (customer 20001) are absent; 1001 shows the 70.00 that
    // payment 7 leaves.
    EXPECT_EQ(shown, (QStringList{u"1001 | 01 Mar 26 | 70.00"_s, u"1003 | 03 Mar 26 | 40.00"_s}));
    // The owing lines up on the right, as in the grid.
    EXPECT_TRUE(offered->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);

    books.responder.expect({ui::MessageButton::OK});
    box->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it to act as that choice.
    emit box->activated(1);
    EXPECT_EQ(books.responder.texts(), QStringList{u"Invoice '1003' has not been posted"_s});
    // The refused choice leaves the line without an invoice.
    EXPECT_EQ(window->lines()->lineAt(row).arInvoiceID, std::nullopt);
    books.responder.clear();

    box->setCurrentIndex(0);
    emit box->activated(0);
    EXPECT_TRUE(books.responder.texts().isEmpty());
    const ar::PaymentLineRow& line = window->lines()->lineAt(row);
    EXPECT_EQ(line.arInvoiceID, 1);
    // What the other payment leaves, less the discount the date still allows.
    EXPECT_EQ(line.owing, artest::money(7000));
    EXPECT_EQ(line.discTakenAmount, artest::money(200));
    EXPECT_EQ(line.paymentAmount, artest::money(6800));
}

// Enter from the invoice's figures goes to the payment, from an empty write-off to the next line;
// coming to the account of a line that writes something off opens the account search on it.
TEST(TfrmARPayment, GridKeysFollowTheAllocation)
{
    PaymentWindowBooks books;
    ar::TfrmARPayment* window = books.newPaymentWindow();
    std::vector<std::optional<int>> searches;
    // The picker is replaced by one that records the account it opens on and chooses nothing, so
    // no dialog appears.
    window->setAccountPicker([&searches](std::optional<int> current) {
        searches.push_back(current);
        return std::optional<int>();
    });
    ASSERT_TRUE(window->chooseCustomerNumber(u"C1"_s));
    const int row = window->grid()->appendLine();
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::InvoiceNo, u"1001"_s));
    using P = ar::TfrmARPayment;
    struct Case {
        const char* name;
        int from;
        int toRow;
        int toColumn;
    };
    const Case cases[] = {
        {"invoice to payment", P::InvoiceNo, row, P::Payment},
        {"date to payment", P::InvoiceDate, row, P::Payment},
        {"owing to payment", P::Owing, row, P::Payment},
        {"payment to discount", P::Payment, row, P::Discount},
        {"empty write-off to a new line", P::WriteOff, row + 1, P::InvoiceNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->grid()->goTo(row, c.from);
        QTest::keyClick(window->grid(), Qt::Key_Return);
        EXPECT_EQ(window->grid()->currentIndex().row(), c.toRow);
        EXPECT_EQ(window->grid()->currentIndex().column(), c.toColumn);
    }
    EXPECT_EQ(window->lines()->rowCount(), 2);
    // None of these moves reached the account of a line with a write-off, so no search opened.
    EXPECT_TRUE(searches.empty());

    ASSERT_TRUE(setCell(*window, row, P::Payment, u"60"_s));
    ASSERT_TRUE(setCell(*window, row, P::Discount, QString()));
    // 60.00 paid plus 40.00 written off covers the 100.00 with no discount.
    ASSERT_TRUE(setCell(*window, row, P::WriteOff, u"40"_s));
    window->grid()->goTo(row, P::WriteOff);
    QTest::keyClick(window->grid(), Qt::Key_Return);
    EXPECT_EQ(window->grid()->currentIndex().column(), P::Account);
    // Events are processed before the check, so a search queued behind the key press has run.
    QCoreApplication::processEvents();
    // The currency's write-off account came with the amount; the search opens on it.
    EXPECT_EQ(searches, std::vector<std::optional<int>>{12});
}

// Each case sets one minimum just past its limit while the other stays valid; preview refuses with
// one message.
TEST(TfrmARReports, RefusesMinimumsOutOfRange)
{
    PaymentWindowBooks books;
    ar::TfrmARReports dialog(books.context, books.company);
    struct Case {
        const char* what;
        QString minOwing;
        QString minDays;
        QString message;
    };
    const Case cases[] = {
        {"owing above 100,000", u"100000.01"_s, u"0"_s,
         u"Min Owing must be between 0 and 100,000.00"_s},
        {"days above 100", u"0"_s, u"101"_s, u"Min Days Old must be between 0 and 100"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared at the top so that texts holds only the message of the case being run.
        books.responder.clear();
        dialog.minOwing()->setText(c.minOwing);
        dialog.minDays()->setText(c.minDays);
        books.responder.expect({ui::MessageButton::OK});
        EXPECT_FALSE(dialog.preview());
        EXPECT_EQ(books.responder.texts(), QStringList{c.message});
    }
}

// The chart of the totals by age is offered for the aged trial balance alone, off until chosen.
TEST(TfrmARReports, OffersTheChartForTheAgedTrialBalanceOnly)
{
    PaymentWindowBooks books;
    ar::TfrmARReports dialog(books.context, books.company);
    EXPECT_EQ(dialog.chart()->objectName(), u"chkChart"_s);
    EXPECT_FALSE(dialog.chart()->isChecked());
    const struct {
        ar::TfrmARReports::Choice report;
        bool offered;
    } cases[] = {{ar::TfrmARReports::AgedTrialBalance, true},
                 {ar::TfrmARReports::ARHistory, false},
                 {ar::TfrmARReports::ARStatements, false},
                 {ar::TfrmARReports::AgedTrialBalance, true}};
    for (const auto& c : cases) {
        // The Choice values serve as row numbers of the report list.
        dialog.reportList()->setCurrentRow(c.report);
        EXPECT_EQ(dialog.chart()->isEnabled(), c.offered) << c.report;
    }
}

// The aging's counting options are offered where they apply: a period end takes the period in
// place of the day and counts posted documents only; history is for the statements.
TEST(TfrmARReports, OffersTheCountingOptionsWhereTheyApply)
{
    PaymentWindowBooks books;
    ar::TfrmARReports dialog(books.context, books.company);
    dialog.reportList()->setCurrentRow(ar::TfrmARReports::AgedTrialBalance);
    EXPECT_TRUE(dialog.asOf()->isEnabled());
    EXPECT_FALSE(dialog.period()->isEnabled());
    EXPECT_FALSE(dialog.history()->isEnabled());
    // Ageing to a period end swaps the date box for the period box and turns off the posted-only
    // option.
    dialog.asOfPeriodEnd()->setChecked(true);
    EXPECT_FALSE(dialog.asOf()->isEnabled());
    EXPECT_FALSE(dialog.postedOnly()->isEnabled());
    EXPECT_TRUE(dialog.period()->isEnabled());
    dialog.reportList()->setCurrentRow(ar::TfrmARReports::ARStatements);
    EXPECT_TRUE(dialog.history()->isEnabled());
    // The history start stays disabled until history itself is checked.
    EXPECT_FALSE(dialog.historyFrom()->isEnabled());
    dialog.history()->setChecked(true);
    EXPECT_TRUE(dialog.historyFrom()->isEnabled());
    dialog.reportList()->setCurrentRow(ar::TfrmARReports::ARHistory);
    EXPECT_FALSE(dialog.byDueDate()->isEnabled());
    EXPECT_FALSE(dialog.asOfPeriodEnd()->isEnabled());
    EXPECT_TRUE(dialog.period()->isEnabled());
    // A period end with a period out of range is refused as the history refuses it.
    dialog.reportList()->setCurrentRow(ar::TfrmARReports::AgedTrialBalance);
    // Period 13 is refused with exactly one message.
    dialog.period()->setText(u"13"_s);
    books.responder.expect({ui::MessageButton::OK});
    EXPECT_FALSE(dialog.preview());
    EXPECT_EQ(books.responder.texts().size(), 1);
}

// Enter presses Preview (not Cancel) without leaving the As of box: what is typed there counts,
// and a text that is no date is refused rather than previewed as of the date the box held before.
TEST(TfrmARReports, AnAsOfDateStillBeingTypedCountsWhenEnterPreviews)
{
    PaymentWindowBooks books;
    ar::TfrmARReports dialog(books.context, books.company);
    dialog.reportList()->setCurrentRow(ar::TfrmARReports::AgedTrialBalance);
    dialog.asOf()->setDate(QDate(2026, 12, 4));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* box = dialog.asOf()->lineEdit();
    const auto typeAndEnter = [&](const QString& text) {
        // The box gets focus first and its text is selected, so the typed text replaces the date
        // shown.
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    // Counts the visible top-level preview windows by their object name.
    const auto previews = [] {
        int open = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            open += widget->isVisible() && widget->objectName() == u"frmPreview"_s;
        return open;
    };

    books.responder.expect({ui::MessageButton::OK});
    // February has no 31st, so preview is refused and the December date the box held stays.
    typeAndEnter(u"02/31/26"_s);
    EXPECT_EQ(books.responder.texts(), QStringList{u"'02/31/26' is not a valid date"_s});
    EXPECT_EQ(previews(), 0);
    EXPECT_EQ(dialog.asOf()->date(), QDate(2026, 12, 4));

    books.responder.clear();
    // Read month first, this is 2 March; it is taken as the date and one preview opens.
    typeAndEnter(u"03/02/26"_s);
    EXPECT_TRUE(books.responder.texts().isEmpty())
        << books.responder.texts().join(u'/').toStdString();
    EXPECT_EQ(dialog.asOf()->date(), QDate(2026, 3, 2));
    EXPECT_EQ(previews(), 1);
}

// Reconciled leaves the Outstanding view; the filter's Posted choice keeps the unposted only.
TEST(TfrmARPayments, ReconciledAndThePostedFilter)
{
    PaymentWindowBooks books;
    books.addPayment(7, u"A7"_s, 20000, 1, QDate(2026, 3, 8), {{1, 1000}});
    books.addPayment(8, u"A8"_s, 20000, 1, QDate(2026, 3, 9), {{1, 2000}});
    // Only payment 8 is posted; payment 7 stays unposted.
    books.db().execute(u"UPDATE ARPmt SET Posted = 1 WHERE PaymentID = 8"_s);
    ar::TfrmARPayments list(books.context);
    list.refresh();
    ASSERT_EQ(list.rowCount(), 2);
    // A8 of 9 March comes before A7 of 8 March.
    EXPECT_EQ(list.model()->rowAt(0).document.chequeNo, u"A8"_s); // newest first
    list.grid()->selectRow(0);
    // Marking A8 reconciled takes it out of the outstanding view at once, leaving one row.
    list.toggleCurrentReconciled();
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE Reconciled = 1"_s), 1);

    list.outstandingAction()->setChecked(false);
    EXPECT_EQ(list.rowCount(), 2);
    list.filter()->posted()->setChoice(ui::YesNoAll::No);
    // The filter's choices only take effect once the filter is switched on.
    list.setFilterOn(true);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.model()->rowAt(0).document.chequeNo, u"A7"_s);
}

// A payment that a finished bank statement marked shows "Statement"; flipping it asks first.
TEST(TfrmARPayments, AMarkSetByAFinishedStatementAsksBeforeItFlips)
{
    PaymentWindowBooks books;
    books.addPayment(7, u"A7"_s, 20000, 1, QDate(2026, 3, 8), {{1, 1000}});
    // Payment 7 is posted, reconciled and matched on bank statement 5, which is finished.
    books.db().execute(u"UPDATE ARPmt SET Posted = 1, Reconciled = 1;"
                       "INSERT INTO BankStmt (BankStmtID, BankID, Finished) VALUES (5, 1, 1);"
                       "INSERT INTO BankMatch (BankStmtID, Seq, PaymentID) VALUES (5, 1, 7)"_s);
    ar::TfrmARPayments list(books.context);
    list.outstandingAction()->setChecked(false);
    list.refresh();
    ASSERT_EQ(list.rowCount(), 1);
    list.grid()->selectRow(0);
    EXPECT_EQ(
        list.model()->data(list.model()->index(0, ar::TfrmARPayments::Reconciled), Qt::DisplayRole),
        u"Statement"_s);

    // No keeps the mark; the question names statement 5.
    books.responder.expect({ui::MessageButton::No});
    list.toggleCurrentReconciled();
    EXPECT_EQ(books.responder.texts(), QStringList{ar::messages::paymentReconciledByStatement(5)});
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE Reconciled = 1"_s), 1);
    books.responder.clear();
    // Yes clears the mark, both in the database and in the column shown.
    books.responder.expect({ui::MessageButton::Yes});
    list.toggleCurrentReconciled();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE Reconciled = 1"_s), 0);
    EXPECT_EQ(
        list.model()->data(list.model()->index(0, ar::TfrmARPayments::Reconciled), Qt::DisplayRole),
        u"No"_s);
}

// Find looks among the rows the list shows, by customer, cheque number or both.
TEST(TfrmARPayments, FindPositionsOnThePaymentOrSaysWhatItMissed)
{
    PaymentWindowBooks books;
    // A second invoice, for customer 20001, so that cheque B8 belongs to another customer.
    books.addPostedInvoice(2, 20001, u"2001"_s, 40000);
    books.addPayment(7, u"A7"_s, 20000, 1, QDate(2026, 3, 8), {{1, 1000}});
    books.addPayment(8, u"B8"_s, 20001, 2, QDate(2026, 3, 9), {{2, 2000}});
    books.addPayment(9, u"A9"_s, 20000, 1, QDate(2026, 3, 10), {{1, 3000}});
    ar::TfrmARPayments list(books.context);
    list.show();
    ASSERT_EQ(list.rowCount(), 3);
    ar::TfrmARPaymentsFind* find = list.find();
    EXPECT_EQ(find->windowTitle(), u"Find Payment"_s);
    struct Case {
        const char* name;
        std::optional<qint64> customerID;
        QString chequeNo;
        QString message; // empty: found, the list on the payment
        qint64 key;
    };
    const Case cases[] = {
        {"cheque only", std::nullopt, u"A7"_s, {}, 7},
        {"customer and cheque", 20001, u"B8"_s, {}, 8},
        {"customer only: its first row shown", 20000, {}, {}, 9},
        {"cheque of another customer", 20000, u"B8"_s, u"Cheque 'B8' not found for 'Adams'"_s, 0},
        {"unknown cheque", std::nullopt, u"Z1"_s, u"Cheque 'Z1' not found"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        find->show();
        find->nameLookup()->setCurrentId(c.customerID);
        find->chequeNoEdit()->setText(c.chequeNo);
        // A button is queued only for the cases that expect a message, so a stray message in a
        // found case stays unanswered.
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
            // Find stays open after a miss, so it is cancelled before the next case reopens it.
            find->cancelButton()->click();
        }
        books.responder.clear();
    }

    // A customer without a payment among the rows shown.
    list.filter()->customer()->setCurrentId(20000);
    // With the list filtered to customer 20000, cheque B8 of customer 20001 is no longer among the
    // rows shown.
    list.setFilterOn(true);
    find->show();
    find->nameLookup()->setCurrentId(20001);
    books.responder.expect({ui::MessageButton::OK});
    find->okButton()->click();
    // Nothing is found for customer 20001, and the message names the customer rather than a
    // cheque.
    EXPECT_EQ(books.responder.texts(), QStringList{u"No cheques found for 'Baker'"_s});
}
