/*
 * Tests the GL totals window (TfrmGLBalances), the GL history window (TfrmGLHistory) with its
 * filter, and the budget window for one account (TfrmGLBudgetAccount). The totals and history
 * grids keep their first three columns in a frozen view that shares the main table's rows and
 * selection. History rows open their source through openers set per SourceKind, which here record
 * the key instead of opening a window, after the target's right has been checked. The budget
 * window ties a slider to each period's amount edit, and runOk validates and saves like the
 * voucher window.
 */
#include "GLWindowBooks.h"

#include "AccountEntry.h"
#include "AllSpinBox.h"
#include "AmountEdit.h"
#include "FrozenColumns.h"
#include "GLHistoryModel.h"
#include "LookupComboBox.h"
#include "TfrmGLBalances.h"
#include "TfrmGLBalancesFilter.h"
#include "TfrmGLBudgetAccount.h"
#include "TfrmGLHistory.h"
#include "TfrmGLHistoryFilter.h"
#include "YearEdit.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gltest::money;
using gltest::WindowBooks;

namespace {

// Bank 2026: 1,000.00 brought forward and 250.00 in period 1; Sales 2026: (250.00) in period 1.
void addTotals(WindowBooks& books)
{
    // GLActual amounts are stored in ten-thousandths: 10000000 is 1,000.00 and 2500000 is 250.00.
    // Account 3 has no opening balance.
    books.db().execute(
        u"INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, OpeningBal, Amount1) VALUES "
        "(1, 2026, 'A', 10000000, 2500000), (3, 2026, 'A', NULL, -2500000)"_s);
}

// The cell's display text, so blank cells compare as empty strings.
QString cell(const QAbstractItemModel& model, int row, int column)
{
    return model.index(row, column).data().toString();
}

} // namespace

TEST(TfrmGLBalances, TheDataMenuRereadsInItsMode)
{
    WindowBooks books;
    addTotals(books);
    gl::TfrmGLBalances window(books.context);
    window.show();
    const auto& model = *window.model();
    // Every account in the chart is listed while no filter is on.
    ASSERT_EQ(window.rowCount(), 4); // Bank, Payables, Sales, Rent
    // Nothing moved in this period. Balance therefore carries 1,000.00 + 250.00 = 1,250.00 for the
    // bank and (250.00) for sales, net change leaves both blank, and Auto shows the bank's balance
    // but leaves sales blank.
    const int period2 = gl::LedgerYearsList::Period1 + 1;
    struct Case {
        gl::TotalsMode mode;
        QString bank;
        QString sales;
    };
    const Case cases[] = {
        {gl::TotalsMode::Auto, u"1,250.00"_s, QString()},
        {gl::TotalsMode::Balance, u"1,250.00"_s, u"(250.00)"_s},
        {gl::TotalsMode::NetChange, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gl::totalsModeName(c.mode).toStdString());
        // Each mode's action re-reads the totals and becomes the checked one.
        window.modeAction(c.mode)->trigger();
        EXPECT_TRUE(window.modeAction(c.mode)->isChecked());
        EXPECT_EQ(cell(model, 0, period2), c.bank);
        EXPECT_EQ(cell(model, 2, period2), c.sales);
    }
    // Account no., name and year stay in place when the periods scroll sideways.
    auto* frozen = window.grid()->findChild<QTableView*>(u"grdFrozen"_s);
    ASSERT_NE(frozen, nullptr);
    for (int column = 0; column < window.grid()->model()->columnCount(); ++column)
        EXPECT_EQ(frozen->isColumnHidden(column), column >= 3) << column;
    // A year hides the accounts without totals.
    window.yearsFilter()->year()->setValue(2026);
    window.setFilterOn(true);
    EXPECT_EQ(window.rowCount(), 2);
    EXPECT_EQ(window.windowTitle(), u"GL Totals (Filtered)"_s);
}

namespace {

// A voucher of 2025's period 12 reversed in 2026's period 1, an AP invoice, an AR payment.
void addHistory(WindowBooks& books)
{
    // Voucher 1 in 2025's period 12; history row 1 below is its reversal in 2026.
    books.addVoucher(1, 2025, 12, 1001, {{1, 1, money(500)}, {2, 2, money(-500)}}, true);
    books.addVoucher(2, 2026, 1, 1001, {{1, 1, money(700)}, {2, 2, money(-700)}});
    // Row 1 is a JVR reversal with no invoice or payment, row 2 is AP invoice 7, and row 3 is AR
    // payment 10.
    books.db().execute(
        u"INSERT INTO GLHist (GLHistID, GLAccountID, GLYear, GLPeriod, Source, TransType, "
        "JVNumber, TransDate, Amount, TransDescription, APInvoiceID, PaymentID) VALUES "
        "(1, 1, 2026, 1, 'GL', 'JVR', 1001, '2026-01-01', -50000, 'Accrual', 0, 0),"
        "(2, 1, 2026, 1, 'AP', 'Inv', 1001, '2026-01-02', 70000, 'Invoice', 7, 0),"
        "(3, 3, 2026, 1, 'AR', 'Pmt', 1001, '2026-01-03', -70000, 'Paid', 0, 10)"_s);
}

} // namespace

TEST(TfrmGLHistory, SourceAsksForTheTargetsRightAndOpensItsDocument)
{
    struct Case {
        const char* name;
        qint64 row; // GLHistID
        bool jvCommand;
        bool granted;
        QStringList asked;
        QStringList opened;
        QStringList told;
    };
    // A reversal opens voucher 1 from the period before. Source on the AP row checks the AP right
    // and opens invoice 7, and refused it opens nothing. The JV command on that row checks the JVs
    // right and opens voucher 2, the 1001 of 2026/1. An AR payment has no opener, so no right is
    // checked and a message says so.
    const Case cases[] = {
        {"a reversal opens the voucher of the period before",
         1,
         false,
         true,
         {u"JVs/JVs"_s},
         {u"voucher 1"_s},
         {}},
        {"an AP invoice", 2, false, true, {u"APInvoices/AP Invoices"_s}, {u"invoice 7"_s}, {}},
        {"refused: nothing opens", 2, false, false, {u"APInvoices/AP Invoices"_s}, {}, {}},
        {"JV on an AP invoice's row opens its voucher",
         2,
         true,
         true,
         {u"JVs/JVs"_s},
         {u"voucher 2"_s},
         {}},
        {"a kind of source without a window to open says so",
         3,
         false,
         true,
         {},
         {},
         {u"The source of this row (AR Pmt) cannot be opened here."_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowBooks books;
        addHistory(books);
        books.access.granted = c.granted;
        if (!c.told.isEmpty())
            books.responder.expect({ui::MessageButton::OK});
        gl::TfrmGLHistory window(books.context);
        QStringList opened;
        // The openers record the key in place of opening a window; no opener is set for AR.
        window.setSourceOpener(gl::SourceKind::Voucher,
                               [&](qint64 key) { opened << u"voucher "_s + QString::number(key); });
        window.setSourceOpener(gl::SourceKind::APInvoice,
                               [&](qint64 key) { opened << u"invoice "_s + QString::number(key); });
        window.show();
        ASSERT_TRUE(window.positionOn(c.row));
        (c.jvCommand ? window.jvAction() : window.sourceAction())->trigger();
        EXPECT_EQ(books.access.asked, c.asked);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(books.responder.texts(), c.told);
    }
}

TEST(TfrmGLHistory, TheFirstPageIsReadAndTheRestAsTheGridScrolls)
{
    WindowBooks books;
    for (int i = 1; i <= 7; ++i)
        books.db().execute(u"INSERT INTO GLHist (GLHistID, GLAccountID, GLYear, GLPeriod, Source, "
                           "TransType, JVNumber, Amount) VALUES (%1, 1, 2026, 1, 'GL', 'JV', %1, "
                           "100)"_s.arg(i));
    gl::TfrmGLHistory window(books.context);
    // Set before refresh, so the first read is one page of 3 rows.
    window.model()->setPageSize(3);
    window.refresh();
    EXPECT_EQ(window.rowCount(), 3);
    EXPECT_TRUE(window.model()->canFetchMore({}));
    // The account find reads on until it finds the account: here every row is account 1.
    window.model()->fetchMore({});
    EXPECT_EQ(window.rowCount(), 6);
    window.model()->fetchMore({});
    EXPECT_EQ(window.rowCount(), 7);
    EXPECT_FALSE(window.model()->canFetchMore({}));
    // The history of an account from another window: filtered to it alone.
    window.showAccount(2);
    EXPECT_EQ(window.rowCount(), 0);
    EXPECT_EQ(window.windowTitle(), u"GL History (Filtered)"_s);
}

// "Date" in the Sort by menu is a submenu of its two directions; each re-reads in its order.
TEST(TfrmGLHistory, TheDateSortIsASubmenuOfItsDirections)
{
    WindowBooks books;
    addHistory(books);
    gl::TfrmGLHistory window(books.context);
    window.show();
    // Found by object name; the item with a submenu is taken as Date.
    auto* sortBy = window.findChild<QMenu*>(u"mnuSortBy"_s);
    ASSERT_NE(sortBy, nullptr);
    QStringList top;
    QMenu* date = nullptr;
    for (QAction* item : sortBy->actions()) {
        top << item->text();
        if (item->menu())
            date = item->menu();
    }
    EXPECT_EQ(top, (QStringList{u"&Period, Date, JV"_s, u"&Account no."_s, u"&Name"_s, u"&JV no."_s,
                                u"A&mount"_s, u"&Date"_s}));
    ASSERT_NE(date, nullptr);
    QStringList directions;
    for (QAction* item : date->actions())
        directions << item->text();
    EXPECT_EQ(directions, (QStringList{u"&Ascending"_s, u"&Descending"_s}));
    // The history rows are dated 2026-01-01 to 2026-01-03, so ascending puts row 1 first and
    // descending puts row 3 first.
    date->actions().at(0)->trigger();
    EXPECT_EQ(window.listQuery().order, gl::HistoryOrder::DateAscending);
    EXPECT_EQ(window.model()->rowAt(0).glHistID, 1); // the earliest date first
    date->actions().at(1)->trigger();
    EXPECT_EQ(window.listQuery().order, gl::HistoryOrder::DateDescending);
    EXPECT_EQ(window.model()->rowAt(0).glHistID, 3);
}

// Scrolled to the far right, the period, date and JV number are still there at the left, on
// the same rows as the table, and a double click on them opens the row's source.
TEST(TfrmGLHistory, ThePeriodDateAndJVStayWhenScrolledSideways)
{
    WindowBooks books;
    addHistory(books);
    gl::TfrmGLHistory window(books.context);
    QStringList opened;
    window.setSourceOpener(gl::SourceKind::APInvoice,
                           [&](qint64 key) { opened << u"invoice "_s + QString::number(key); });
    // Kept narrow so the grid must scroll sideways.
    window.resize(300, 300);
    window.show();
    QTableView* frozen = window.frozenColumns()->frozenView();
    QTableView* grid = window.grid();
    ASSERT_TRUE(frozen->isVisible());
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(frozen->isColumnHidden(column), column >= 3);
        if (column < 3) {
            EXPECT_EQ(frozen->columnWidth(column), grid->columnWidth(column));
        }
    }
    // The frozen view is as wide as its three columns plus one pixel.
    EXPECT_EQ(frozen->width(),
              grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2) + 1);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
    EXPECT_LT(grid->columnViewportPosition(0), 0); // the table's own first column went left
    EXPECT_EQ(frozen->columnViewportPosition(0), 0);
    // A shared selection model keeps the frozen view's current row in step with the table's.
    EXPECT_EQ(frozen->selectionModel(), grid->selectionModel());

    // Row 2 is the AP invoice, so opening its source records invoice 7.
    ASSERT_TRUE(window.positionOn(2));
    const QModelIndex period = grid->model()->index(grid->currentIndex().row(), 0);
    // A double click comes after the press of its first click.
    const QPoint at = frozen->visualRect(period).center();
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(frozen->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(frozen->viewport(), Qt::LeftButton, {}, at);
    // The sequence opens the source once, not once per click.
    EXPECT_EQ(opened, QStringList{u"invoice 7"_s});
}

// The account's number typed in the filter finds the account on each key; a name chosen shows
// its number; an unknown number is told and keeps the filter open.
TEST(TfrmGLHistoryFilter, TheAccountNumberAndNameFollowEachOther)
{
    WindowBooks books;
    gl::TfrmGLHistory window(books.context);
    gl::TfrmGLHistoryFilter* filter = window.historyFilter();
    filter->show();
    QTest::keyClicks(filter->accountNo(), u"400"_s);
    // 400 matches no account; the next key makes 4000, which finds account id 3.
    EXPECT_EQ(filter->account()->currentId(), std::nullopt);
    QTest::keyClicks(filter->accountNo(), u"0"_s);
    EXPECT_EQ(filter->account()->currentId(), std::optional<qint64>(3));
    filter->account()->setCurrentId(2);
    // Choosing the name writes its number back into the number field.
    EXPECT_EQ(filter->accountNo()->text(), u"2000"_s);
    filter->reset();
    EXPECT_EQ(filter->accountNo()->text(), QString());

    QTest::keyClicks(filter->accountNo(), u"9999"_s);
    books.responder.expect({ui::MessageButton::OK});
    // An unknown number is reported, the filter stays open, and no filter is applied.
    filter->okButton()->click();
    EXPECT_EQ(books.responder.texts(), QStringList{u"Account no. '9999' not found"_s});
    EXPECT_TRUE(filter->isVisible());
    EXPECT_FALSE(window.filterOn());

    // Cleared first, since keyClicks adds to the text already there.
    filter->accountNo()->clear();
    QTest::keyClicks(filter->accountNo(), u"1000"_s);
    filter->okButton()->click();
    EXPECT_FALSE(filter->isVisible());
    EXPECT_TRUE(window.filterOn());
    // The accepted number 1000 becomes account id 1 in the list's query.
    EXPECT_EQ(window.listQuery().glAccountID, std::optional<int>(1));
}

TEST(TfrmGLBudgetAccount, SlidersMoveAmountsInTheAccountsDirectionAndFollowThem)
{
    WindowBooks books;
    // Lifts every suspension, so accounts 3 and 4 can be budgeted.
    books.db().execute(u"UPDATE GLAccnt SET Suspended = 0"_s);
    struct Case {
        const char* name;
        int account;
        qint64 cents;
    };
    const Case cases[] = {{"an expense: the middle is 5,000.00", 4, 500000},
                          {"a revenue account: the middle is (5,000.00)", 3, -500000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl::Budget budget;
        budget.glAccountID = c.account;
        gl::TfrmGLBudgetAccount window(books.context, budget, true);
        window.show();
        // With no amounts, the scale is 10,000.00.
        EXPECT_EQ(window.scale(), money(1000000));
        // The slider runs from 0 to 10000, so 5000 is the middle: 5,000.00, negative for the
        // revenue account.
        window.slider(5)->setValue(5000);
        EXPECT_EQ(window.amountEdit(5)->typed().amount, money(c.cents));
        EXPECT_TRUE(window.isChanged());
        // Typing past the scale puts the slider at its end; the amount stays.
        window.amountEdit(7)->setText(c.cents > 0 ? u"25000"_s : u"-25000"_s);
        // setText does not emit textEdited, so the signal is emitted by hand to reach the window's
        // handler.
        emit window.amountEdit(7)->textEdited(window.amountEdit(7)->text());
        // 25,000.00 is past the 10,000.00 scale, so the slider is pinned at its end, 10000.
        EXPECT_EQ(window.slider(7)->value(), 10000);
        // Edits count from 1 and amounts from 0, so edit 7 is amounts[6]: 25,000.00, five times
        // the middle amount.
        EXPECT_EQ(window.edited().amounts[6], money(c.cents * 5));
    }
}

// An amount typed plainly shows as amounts do once the field is left, and plainly again to be
// changed; text that is no amount stays as typed and the save names its field.
TEST(TfrmGLBudgetAccount, AmountsShowFormattedOnceLeft)
{
    WindowBooks books;
    books.db().execute(u"UPDATE GLAccnt SET Suspended = 0"_s);
    gl::Budget budget;
    budget.glAccountID = 4;
    // amounts[1] is shown in edit 2.
    budget.amounts[1] = money(-123450);
    gl::TfrmGLBudgetAccount window(books.context, budget, true);
    window.show();
    // The window must be active for the focus moves below to take effect.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.amountEdit(2)->text(), u"(1,234.50)"_s) << "as loaded";

    window.amountEdit(1)->setFocus();
    QTest::keyClicks(window.amountEdit(1), u"2500"_s);
    // Leaving the field with Tab formats it, and the amount is already in edited().
    QTest::keyClick(window.amountEdit(1), Qt::Key_Tab);
    EXPECT_EQ(window.amountEdit(1)->text(), u"2,500.00"_s);
    EXPECT_EQ(window.edited().amounts[0], money(250000));
    window.amountEdit(1)->setFocus();
    // Focus brings back the plain form for editing.
    EXPECT_EQ(window.amountEdit(1)->text(), u"2500.00"_s) << "plain while it is typed in";

    window.amountEdit(3)->setFocus();
    QTest::keyClicks(window.amountEdit(3), u"lots"_s);
    // Leaving text that is no amount leaves it exactly as typed.
    window.amountEdit(4)->setFocus();
    EXPECT_EQ(window.amountEdit(3)->text(), u"lots"_s);
    books.responder.expect({ui::MessageButton::OK});
    // OK is refused naming 'Period 3', and focus returns to that field.
    EXPECT_FALSE(window.runOk());
    EXPECT_EQ(books.responder.texts(),
              QStringList{u"'lots' is not a number...\rField 'Period 3' must be a number"_s});
    EXPECT_EQ(window.focusWidget(), window.amountEdit(3));
}

TEST(TfrmGLBudgetAccount, CaptionAndTheDuplicateYearRefusal)
{
    WindowBooks books;
    // 1000000 in period 1 is 100.00, by the comment below.
    books.db().execute(u"INSERT INTO GLBudget (GLAccountID, GLYear, ActualBudget, Amount1) "
                       "VALUES (4, 2026, 'B', 1000000)"_s);
    const std::optional<gl::Budget> stored = gl::readBudget(books.db(), 4, 2026);
    ASSERT_TRUE(stored);
    // Opened without the third argument, on the budget already stored.
    gl::TfrmGLBudgetAccount existing(books.context, *stored);
    existing.show();
    EXPECT_EQ(existing.windowTitle(), u"2026 Budget: Rent"_s);
    // 100.00 in the largest period: E 150.00, so the scale is 2,000.00.
    EXPECT_EQ(existing.scale(), money(200000));
    // 100.00 on a 2,000.00 scale is 100 / 2000 × 10000 = 500.
    EXPECT_EQ(existing.slider(1)->value(), 500);

    gl::Budget fresh;
    fresh.glAccountID = 4;
    fresh.glYear = 2026;
    // A new budget for the same account and year, which OK must refuse.
    gl::TfrmGLBudgetAccount window(books.context, fresh, true);
    window.show();
    books.responder.expect({ui::MessageButton::OK});
    EXPECT_FALSE(window.runOk());
    EXPECT_EQ(books.responder.texts(),
              QStringList{u"Budget for this account and year already exists"_s});
}
