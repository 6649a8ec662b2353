#include "GLWindowBooks.h"

#include "FinancialStatements.h"
#include "TfrmFinancialStmt.h"
#include "TfrmFinancialStmtLine.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ui::MessageButton;

namespace {

// Types a line into the grid's current row: heading, then type; each cell is written as it is
// committed, as the window does when a line is left.
void typeLine(gl::TfrmFinancialStmt& window, const QString& heading, const QString& type)
{
    window.appendLine();
    QTableWidget* grid = window.lineGrid();
    const int row = grid->currentRow();
    grid->item(row, gl::TfrmFinancialStmt::TypeColumn)->setText(type);
    grid->item(row, gl::TfrmFinancialStmt::HeadingColumn)->setText(heading);
}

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
    auto* window = new gl::TfrmFinancialStmt(books.context, std::nullopt);
    window->show();
    EXPECT_EQ(window->windowTitle(), u"New Financial Statement"_s);
    EXPECT_TRUE(window->cancelButton()->isEnabled());

    window->titleEdit()->setText(u"Income Statement"_s);
    window->formatBox()->setCurrentIndex(2);
    typeLine(*window, u"Revenue"_s, u"Heading"_s);
    ASSERT_TRUE(window->stmtID().has_value()) << "the first line saved the header";
    EXPECT_FALSE(window->cancelButton()->isEnabled()) << "saved changes cannot be discarded";
    typeLine(*window, u"Sales"_s, u"Detail"_s);
    typeLine(*window, u"Net income"_s, u"Total"_s);
    const qint64 stmtID = *window->stmtID();
    EXPECT_EQ(gl::readStatement(books.db(), stmtID)->columnFormat, u"Net Change: Compare year"_s);
    EXPECT_EQ(
        storedHeadings(books, stmtID),
        (std::vector<QString>{u"Revenue/Heading"_s, u"Sales/Detail"_s, u"Net income/Total"_s}));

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
    ASSERT_EQ(properties->totalList()->count(), 1);
    properties->totalList()->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(gl::lineRanges(books.db(), stmtID, 2).size(), 1u);
    EXPECT_EQ(gl::lineTotals(books.db(), stmtID, 2), std::vector<int>{3});

    books.responder.expect({MessageButton::OK});
    window->lineGrid()->item(2, 1)->setText(u"Heading"_s);
    EXPECT_EQ(books.responder.texts(),
              QStringList{u"Cannot change from line type Detail...\rPlease undo Detail "
                          "Properties (accounts and totals) first"_s});
    EXPECT_EQ(window->lineGrid()->item(2, 1)->text(), u"Detail"_s) << "the stored type shows";

    // Enter walks the columns and, from the last line's type, starts a new line; D sets its type.
    window->lineGrid()->setCurrentCell(2, 0);
    QTest::keyClick(window->lineGrid(), Qt::Key_Return);
    EXPECT_EQ(window->lineGrid()->currentColumn(), 1);
    QTest::keyClick(window->lineGrid(), Qt::Key_Return);
    ASSERT_EQ(window->lineGrid()->rowCount(), 4);
    EXPECT_EQ(window->lineGrid()->currentRow(), 3);
    window->lineGrid()->setCurrentCell(3, 1);
    QTest::keyClick(window->lineGrid(), Qt::Key_D);
    EXPECT_EQ(storedHeadings(books, stmtID).back(), u"/Detail"_s);

    // Deleting the total takes it off the detail line.
    window->lineGrid()->setCurrentCell(1, 0);
    window->deleteCurrentLine();
    EXPECT_TRUE(gl::lineTotals(books.db(), stmtID, 2).empty());
    EXPECT_TRUE(window->runOk());
}
