/*
 * Drives the financial statement window and its line properties window through their widgets, and
 * checks what each edit writes to the books' database. Helpers type a line into the grid, pick a
 * total from the Totals page drop-down, and open the account editor on a range cell. Each helper
 * lets the event loop run, because the windows write a changed line from there rather than from
 * the cell setter. A message-handler guard collects Qt warnings about editors, so a test can show
 * that no editor was left behind. Stored lines, ranges and totals are read back with the gl
 * storage functions. Message boxes are answered by the books' responder, which is given its button
 * before the action that raises the box.
 */
#include "GLWindowBooks.h"

#include "FinancialStatements.h"
#include "TfrmFinancialStmt.h"
#include "TfrmFinancialStmtLine.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ui::MessageButton;

namespace {

// Types a line into the grid's current row: heading, then type; the changed line is written
// once the event loop turns, as the window does when a cell's editor has handed its text in.
void typeLine(gl::TfrmFinancialStmt& window, const QString& heading, const QString& type)
{
    // appendLine adds a row and makes it current, so the row read next is the new line. The type
    // is set before the heading so the line already has a type when its change is seen; a line
    // without one is refused, as a later test shows.
    window.appendLine();
    QTableWidget* grid = window.lineGrid();
    const int row = grid->currentRow();
    grid->item(row, gl::TfrmFinancialStmt::TypeColumn)->setText(type);
    grid->item(row, gl::TfrmFinancialStmt::HeadingColumn)->setText(heading);
    // Without this turn of the loop the line is not yet stored when the caller reads the database.
    QCoreApplication::processEvents();
}

// A new row on the Totals page, its total chosen from the cell's drop-down as the user does.
void chooseTotal(gl::TfrmFinancialStmtLine& properties, const QString& heading)
{
    QTableWidget* grid = properties.totalGrid();
    properties.appendTotal();
    // edit() opens the cell's editor and indexWidget fetches it. If the delegate made no combo
    // box, the assertion ends this helper (not the calling test) with a fatal failure.
    const QModelIndex cell = grid->model()->index(grid->currentRow(), 0);
    grid->edit(cell);
    auto* box = qobject_cast<QComboBox*>(grid->indexWidget(cell));
    ASSERT_NE(box, nullptr);
    // findText gives -1 when the heading is not offered, which leaves the box with no choice.
    box->setCurrentIndex(box->findText(heading));
    // The grid takes Enter's value once the event loop runs.
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The account editor open on a range cell.
QLineEdit* accountEditor(QTableWidget* grid, int row)
{
    // The cell is made current before edit() so the editor opens on the intended row. The editor
    // is a composite widget, and its line edit is found by object name. Null is returned when no
    // editor opened or it has no such child.
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QWidget* editor = grid->indexWidget(cell);
    return editor ? editor->findChild<QLineEdit*>(u"edtAccount"_s) : nullptr;
}

// Qt's warnings about editors while a test runs: an editor handed to a view that no longer owns
// it is the sign of a grid rebuilt under its own editor.
class QtWarnings {
public:
    // record does not pass messages on to the previous handler, so Qt messages are swallowed while
    // the guard lives. The destructor puts the previous handler back.
    QtWarnings() { m_previous = qInstallMessageHandler(record); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    // The list is static and outlives each guard, so a test clears it before constructing one.
    static QStringList& texts()
    {
        static QStringList recorded;
        return recorded;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Debug and info messages are ignored; only warnings and worse that mention an editor are
        // kept.
        if (type != QtDebugMsg && type != QtInfoMsg && text.contains(u"editor"_s))
            texts() << text;
    }
    QtMessageHandler m_previous = nullptr;
};

// One "heading/type" string per stored line, in the order statementLines returns them. For example
// "Sales/Detail"; a line with no heading gives "/Detail".
std::vector<QString> storedHeadings(gltest::GLBooks& books, qint64 stmtID)
{
    std::vector<QString> headings;
    for (const gl::StatementLine& line : gl::statementLines(books.db(), stmtID))
        headings.push_back(line.lineHeading + u'/' + line.lineType);
    return headings;
}

} // namespace

TEST(TfrmFinancialStmt, WritesEachLineAsItIsLeftAndMovesLinesInTheTables)
{
    gltest::WindowBooks books;
    // With no statement ID the window starts on a new, unsaved statement.
    auto* window = new gl::TfrmFinancialStmt(books.context, std::nullopt);
    window->show();
    EXPECT_EQ(window->windowTitle(), u"New Financial Statement"_s);
    EXPECT_TRUE(window->cancelButton()->isEnabled());

    window->titleEdit()->setText(u"Income Statement"_s);
    // Format index 2 is the one read back below as "Net Change: Compare year".
    window->formatBox()->setCurrentIndex(2);
    typeLine(*window, u"Revenue"_s, u"Heading"_s);
    // Writing the first line is also what stores the statement header and gives it an ID.
    ASSERT_TRUE(window->stmtID().has_value()) << "the first line saved the header";
    EXPECT_FALSE(window->cancelButton()->isEnabled()) << "saved changes cannot be discarded";
    typeLine(*window, u"Sales"_s, u"Detail"_s);
    typeLine(*window, u"Net income"_s, u"Total"_s);
    const qint64 stmtID = *window->stmtID();
    EXPECT_EQ(gl::readStatement(books.db(), stmtID)->columnFormat, u"Net Change: Compare year"_s);
    EXPECT_EQ(
        storedHeadings(books, stmtID),
        (std::vector<QString>{u"Revenue/Heading"_s, u"Sales/Detail"_s, u"Net income/Total"_s}));

    // moveCurrentLine(true) moves the line up. Net income goes from row 2 to row 1, giving
    // Revenue, Net income, Sales.
    window->lineGrid()->setCurrentCell(2, 0);
    window->moveCurrentLine(true);
    EXPECT_EQ(
        storedHeadings(books, stmtID),
        (std::vector<QString>{u"Revenue/Heading"_s, u"Net income/Total"_s, u"Sales/Detail"_s}));
    EXPECT_EQ(window->lineGrid()->currentRow(), 1) << "it stays on the moved line";
    EXPECT_EQ(window->lineGrid()->item(2, 0)->text(), u"Sales"_s);

    // A detail line with ranges keeps its type.
    window->lineGrid()->setCurrentCell(2, 1);
    ASSERT_TRUE(window->propertiesButton()->isEnabled());
    window->openProperties();
    auto* properties = window->findChild<gl::TfrmFinancialStmtLine*>();
    ASSERT_NE(properties, nullptr);
    properties->appendRange();
    properties->rangeGrid()->item(0, 0)->setText(u"4000"_s);
    // Net income is the only Total line, so it is the only total offered.
    ASSERT_EQ(properties->totalLines().size(), 1u);
    chooseTotal(*properties, u"Net income"_s);
    EXPECT_EQ(gl::lineRanges(books.db(), stmtID, 2).size(), 1u);
    // Sales was saved second and Net income third, so their sequence numbers are 2 and 3. Moving a
    // line changes its place but not its sequence number.
    EXPECT_EQ(gl::lineTotals(books.db(), stmtID, 2), std::vector<int>{3});

    // OK is queued for the refusal raised when a Detail line that has ranges and totals is changed
    // to Heading.
    books.responder.expect({MessageButton::OK});
    window->lineGrid()->item(2, 1)->setText(u"Heading"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(books.responder.texts(),
              QStringList{u"Cannot change from line type Detail...\rPlease undo Detail "
                          "Properties (accounts and totals) first"_s});
    EXPECT_EQ(window->lineGrid()->item(2, 1)->text(), u"Detail"_s) << "the stored type shows";

    // Enter walks the columns and, from the last line's type, starts a new line; D sets its type.
    window->lineGrid()->setCurrentCell(2, 0);
    // Enter moves from the heading column to the type column. A second Enter on the last row's
    // type appends row 3 and moves onto it.
    QTest::keyClick(window->lineGrid(), Qt::Key_Return);
    EXPECT_EQ(window->lineGrid()->currentColumn(), 1);
    QTest::keyClick(window->lineGrid(), Qt::Key_Return);
    ASSERT_EQ(window->lineGrid()->rowCount(), 4);
    EXPECT_EQ(window->lineGrid()->currentRow(), 3);
    window->lineGrid()->setCurrentCell(3, 1);
    // Pressing D in the type cell sets Detail. The new line is written with an empty heading.
    QTest::keyClick(window->lineGrid(), Qt::Key_D);
    EXPECT_EQ(storedHeadings(books, stmtID).back(), u"/Detail"_s);

    // Deleting the total takes it off the detail line.
    window->lineGrid()->setCurrentCell(1, 0);
    // Row 1 holds Net income, the total that Sales (sequence 2) pointed to.
    window->deleteCurrentLine();
    EXPECT_TRUE(gl::lineTotals(books.db(), stmtID, 2).empty());
    EXPECT_TRUE(window->runOk());
}

TEST(TfrmFinancialStmtLine, ARefusedRangeKeepsTheOneItReplacedAndCancelDropsOnlyTheEditInProgress)
{
    gltest::WindowBooks books;
    gl::Statement statement{0, u"Balance Sheet"_s, u"Balance: Simple"_s};
    // These storage calls give a false value on success. They fill in the new statement's ID and
    // each line's sequence number, so Cash is sequence 1 and Total assets follows.
    ASSERT_FALSE(gl::createStatement(books.db(), statement));
    gl::StatementLine cash{statement.stmtID, 0, 0, u"Cash"_s, gl::LineDetail};
    gl::StatementLine assets{statement.stmtID, 0, 0, u"Total assets"_s, gl::LineTotal};
    ASSERT_FALSE(gl::saveLine(books.db(), cash));
    ASSERT_FALSE(gl::saveLine(books.db(), assets));
    // Cash gets two ranges: 1000 to 1099, and 1200 with no To.
    ASSERT_FALSE(gl::addRange(books.db(), statement.stmtID, cash.seq, {u"1000"_s, u"1099"_s}));
    ASSERT_FALSE(gl::addRange(books.db(), statement.stmtID, cash.seq, {u"1200"_s, {}}));

    auto* properties = new gl::TfrmFinancialStmtLine(books.context);
    properties->show();
    properties->showLine(cash);
    EXPECT_EQ(properties->windowTitle(), u"Cash"_s);
    EXPECT_TRUE(properties->cancelButton()->isEnabled());

    // Changing the second range to the first one's From is refused and loses neither.
    books.responder.expect({MessageButton::OK});
    properties->rangeGrid()->item(1, 0)->setText(u"1000"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(books.responder.texts().size(), 1);
    // Each range is shown as "From-To", where an open To gives "1200-". The list is sorted so the
    // check does not depend on the order ranges are read.
    const auto froms = [&] {
        QStringList stored;
        for (const gl::AccountRange& range : gl::lineRanges(books.db(), statement.stmtID, 1))
            stored << range.accountFrom + u'-' + range.accountTo;
        stored.sort();
        return stored;
    };
    EXPECT_EQ(froms(), (QStringList{u"1000-1099"_s, u"1200-"_s}));
    EXPECT_EQ(properties->rangeGrid()->item(1, 0)->text(), u"1200"_s) << "the stored row shows";
    EXPECT_TRUE(properties->cancelButton()->isEnabled()) << "nothing was written";

    // Cancel drops the row being typed; OK keeps it.
    properties->appendRange();
    QTableWidget* ranges = properties->rangeGrid();
    // The editor on new row 2 holds 1500 when Cancel is clicked, so that text is never committed.
    QLineEdit* number = accountEditor(ranges, 2);
    ASSERT_NE(number, nullptr);
    number->setText(u"1500"_s);
    properties->cancelButton()->click();
    EXPECT_EQ(froms().size(), 2);
    // After Cancel or OK the window is shown again on Cash to go on.
    properties->show();
    properties->showLine(cash);
    properties->appendRange();
    number = accountEditor(ranges, 2);
    ASSERT_NE(number, nullptr);
    number->setText(u"1500"_s);
    // OK commits the text still in the open editor, adding 1500 with no To.
    properties->okButton()->click();
    EXPECT_EQ(froms(), (QStringList{u"1000-1099"_s, u"1200-"_s, u"1500-"_s}));

    // A total row is written once its total is chosen; then Cancel cannot take it back.
    properties->show();
    properties->showLine(cash);
    // A total row appended but left without a choice is dropped when OK is clicked.
    properties->appendTotal();
    properties->okButton()->click();
    EXPECT_TRUE(gl::lineTotals(books.db(), statement.stmtID, cash.seq).empty())
        << "a row without a total is discarded";
    properties->show();
    properties->showLine(cash);
    // Choosing the total writes the row at once. From then on Cancel is disabled because the
    // change can no longer be undone.
    chooseTotal(*properties, u"Total assets"_s);
    EXPECT_EQ(gl::lineTotals(books.db(), statement.stmtID, cash.seq), std::vector<int>{assets.seq});
    EXPECT_FALSE(properties->cancelButton()->isEnabled());
    delete properties;
}

TEST(TfrmFinancialStmt, TheTypeCellIsAPickListAndShiftTabFromTheFirstCellReturnsToTheFormat)
{
    gltest::WindowBooks books;
    auto* window = new gl::TfrmFinancialStmt(books.context, std::nullopt);
    window->show();
    // The window is made active so that key clicks and focus reach its widgets.
    QApplication::setActiveWindow(window);
    window->titleEdit()->setText(u"Income"_s);
    typeLine(*window, u"Revenue"_s, u"Heading"_s);
    QTableWidget* grid = window->lineGrid();
    grid->setCurrentCell(0, gl::TfrmFinancialStmt::TypeColumn);
    const QModelIndex typeCell = grid->model()->index(0, gl::TfrmFinancialStmt::TypeColumn);
    grid->edit(typeCell);
    // The type cell's editor is a combo box offering the three line types, with the stored type
    // selected.
    auto* types = qobject_cast<QComboBox*>(grid->indexWidget(typeCell));
    ASSERT_NE(types, nullptr);
    QStringList offered;
    for (int i = 0; i < types->count(); ++i)
        offered << types->itemText(i);
    EXPECT_EQ(offered, (QStringList{u"Heading"_s, u"Detail"_s, u"Total"_s}));
    EXPECT_EQ(types->currentText(), u"Heading"_s);
    // Index 2 is Total. Enter commits it, and the loop turn writes "Revenue/Total".
    types->setCurrentIndex(2);
    QTest::keyClick(types, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedHeadings(books, *window->stmtID()), std::vector<QString>{u"Revenue/Total"_s});

    grid->setFocus();
    grid->setCurrentCell(0, gl::TfrmFinancialStmt::HeadingColumn);
    // Shift+Tab on the first cell of the first row leaves the grid for the format box instead of
    // wrapping inside the grid.
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(window->formatBox()->hasFocus());
    EXPECT_TRUE(window->runOk());
}

// New, a heading typed into its cell, Enter: the line has no type yet. The refusal's box takes the
// focus while the cell's editor is still handing in its text; the program died here when the
// grid was rebuilt under that editor.
TEST(TfrmFinancialStmt, EnterOnANewHeadingWithoutATypeIsRefusedAndTheLineStaysAsTyped)
{
    gltest::WindowBooks books;
    // Boxes run modally here, so the refusal takes the focus while the heading editor is still
    // committing.
    books.responder.showBoxesModally(true);
    // The recorded warnings are cleared first because the list is shared by every guard.
    QtWarnings::texts().clear();
    const QtWarnings warnings;
    auto* window = new gl::TfrmFinancialStmt(books.context, std::nullopt);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->titleEdit()->setText(u"Income"_s);
    QTableWidget* grid = window->lineGrid();
    grid->setFocus();
    // Ctrl+Insert adds the line. F2 opens the heading editor, which then has the focus.
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(grid->rowCount(), 1);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"Revenue"_s);

    books.responder.expect({MessageButton::OK});
    QTest::keyClick(editor, Qt::Key_Return);
    // processEvents does not deliver deferred deletes, so they are sent explicitly on each of
    // three turns. An editor scheduled for deletion is then destroyed within the test, where a
    // warning or a crash would show.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(books.responder.texts(), QStringList{u"Field 'Line Type' must have a value"_s});
    EXPECT_EQ(QtWarnings::texts(), QStringList());
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, gl::TfrmFinancialStmt::HeadingColumn)->text(), u"Revenue"_s);
    // The focus is left on the missing type for the user to fill in.
    EXPECT_EQ(grid->currentColumn(), int{gl::TfrmFinancialStmt::TypeColumn});

    // The type chosen, the line is written.
    grid->setFocus();
    // H picks Heading. Writing this first line also creates the statement header.
    QTest::keyClick(grid, Qt::Key_H);
    ASSERT_TRUE(window->stmtID().has_value());
    EXPECT_EQ(storedHeadings(books, *window->stmtID()), std::vector<QString>{u"Revenue/Heading"_s});
    EXPECT_TRUE(window->runOk());
}

// Page Down from the header goes into the grid on its first line; the format stays.
TEST(TfrmFinancialStmt, PageDownFromTheHeaderEntersTheGridOnItsFirstLine)
{
    gltest::WindowBooks books;
    gl::Statement statement{0, u"Balance Sheet"_s, u"Balance: Simple"_s};
    ASSERT_FALSE(gl::createStatement(books.db(), statement));
    for (const QString& heading : {u"Assets"_s, u"Cash"_s}) {
        gl::StatementLine line{statement.stmtID, 0, 0, heading, gl::LineHeading};
        ASSERT_FALSE(gl::saveLine(books.db(), line));
    }
    // Opened with an existing ID, the window loads the statement and its two lines.
    auto* window = new gl::TfrmFinancialStmt(books.context, statement.stmtID);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTableWidget* grid = window->lineGrid();
    for (QWidget* field :
         {static_cast<QWidget*>(window->titleEdit()), static_cast<QWidget*>(window->formatBox())}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // The current cell is moved off row 0 each time, to show that Page Down always lands on
        // the first line's heading. Page Down in the format box must not change the box's choice.
        grid->setCurrentCell(1, gl::TfrmFinancialStmt::TypeColumn);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_PageDown);
        EXPECT_EQ(window->formatBox()->currentText(), u"Balance: Simple"_s);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->currentColumn(), int{gl::TfrmFinancialStmt::HeadingColumn});
        EXPECT_EQ(grid->rowCount(), 2);
    }
    // Leaving the header without changing the format writes no different format.
    EXPECT_EQ(gl::readStatement(books.db(), statement.stmtID)->columnFormat, u"Balance: Simple"_s);
    EXPECT_TRUE(window->runOk());
}

TEST(TfrmFinancialStmt, ReverseSignIsACheckBoxWrittenWithItsLine)
{
    gltest::WindowBooks books;
    gl::Statement statement{0, u"Income"_s, u"Net Change: Simple"_s};
    ASSERT_FALSE(gl::createStatement(books.db(), statement));
    // The trailing true sets Sales' reverse sign; Rent keeps the default.
    gl::StatementLine sales{statement.stmtID, 0, 0, u"Sales"_s, gl::LineDetail, true};
    gl::StatementLine rent{statement.stmtID, 0, 0, u"Rent"_s, gl::LineDetail};
    ASSERT_FALSE(gl::saveLine(books.db(), sales));
    ASSERT_FALSE(gl::saveLine(books.db(), rent));
    // Each line's heading, with "+R" added when its reverse sign is set, in stored order.
    const auto stored = [&] {
        QStringList marks;
        for (const gl::StatementLine& line : gl::statementLines(books.db(), statement.stmtID))
            marks << line.lineHeading + (line.reverseSign ? u"+R"_s : QString());
        return marks;
    };

    auto* window = new gl::TfrmFinancialStmt(books.context, statement.stmtID);
    window->show();
    QApplication::setActiveWindow(window);
    QTableWidget* grid = window->lineGrid();
    const int column = gl::TfrmFinancialStmt::ReverseSignColumn;
    EXPECT_EQ(grid->horizontalHeaderItem(column)->text(), u"Reverse Sign"_s);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, column)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(1, column)->checkState(), Qt::Unchecked);
    // Loading lines writes nothing, so Cancel is still available.
    EXPECT_TRUE(window->cancelButton()->isEnabled());

    // Space sets it, as a click does; the line is written at once and keeps it when it moves.
    grid->setFocus();
    grid->setCurrentCell(1, column);
    // Space ticks Rent's box.
    QTest::keyClick(grid, Qt::Key_Space);
    QCoreApplication::processEvents(); // a changed line is written from the event loop
    EXPECT_EQ(stored(), (QStringList{u"Sales+R"_s, u"Rent+R"_s}));
    EXPECT_FALSE(window->cancelButton()->isEnabled());
    grid->item(0, column)->setCheckState(Qt::Unchecked);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(), (QStringList{u"Sales"_s, u"Rent+R"_s}));
    grid->setCurrentCell(1, gl::TfrmFinancialStmt::HeadingColumn);
    // Rent moves up to row 0 with its mark; Sales, now unchecked, moves to row 1.
    window->moveCurrentLine(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(), (QStringList{u"Rent+R"_s, u"Sales"_s}));
    EXPECT_EQ(grid->item(0, column)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(1, column)->checkState(), Qt::Unchecked);

    // A new line starts with the mark off; Enter from its type still starts the next line.
    typeLine(*window, u"Net income"_s, u"Total"_s);
    QCoreApplication::processEvents();
    // The new Total line stores no reverse sign, so it appears as plain "Net income".
    EXPECT_EQ(grid->item(2, column)->checkState(), Qt::Unchecked);
    EXPECT_EQ(stored(), (QStringList{u"Rent+R"_s, u"Sales"_s, u"Net income"_s}));
    grid->setCurrentCell(2, gl::TfrmFinancialStmt::TypeColumn);
    // Enter on the last line's type still appends a row (now row 3), even though the Reverse Sign
    // column follows it.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_TRUE(window->runOk());
}
