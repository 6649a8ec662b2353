/*
 * Tests the financial statement store: statements, their ordered lines, each detail line's account
 * ranges and its memberships in total lines, and writing a whole layout in one call. Each test
 * starts from fresh GLBooks, creates a statement with createStatement, adds lines with saveLine,
 * then reads back through statementLines, lineRanges and lineTotals or counts rows with raw SQL. A
 * line carries two numbers: Seq, assigned on save and used by ranges, memberships and deletes, and
 * LineNo, the display order that moveLine changes while Seq stays put. Refusals come back as an
 * optional core::Problem whose message is compared word for word, while a layout naming a total it
 * does not hold throws.
 */
#include "FinancialStatements.h"

#include "GLBooks.h"
#include "Transaction.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Collects the headings in the order statementLines returns them, so one vector comparison checks
// the whole order after a move.
std::vector<QString> headings(store::Database& db, qint64 stmtID)
{
    std::vector<QString> result;
    for (const gl::StatementLine& line : gl::statementLines(db, stmtID))
        result.push_back(line.lineHeading);
    return result;
}

// Builds an unsaved line with zero in its two numbering fields; the tests read seq and lineNo back
// after saveLine to see what it assigned.
gl::StatementLine newLine(qint64 stmtID, const QString& heading, const QString& type)
{
    return gl::StatementLine{stmtID, 0, 0, heading, type};
}

} // namespace

// Statements are numbered from the control row, lines get Seq and LineNo in save order, and moves
// reorder LineNo only.
TEST(FinancialStatements, NumbersStatementsAndLinesAndMovesLinesKeepingTheirSeq)
{
    gltest::GLBooks books;
    gl::Statement first{0, u"Income Statement"_s, u"Net Change: Simple"_s};
    gl::Statement second{0, u"Balance Sheet"_s, u"Balance: Simple"_s};
    // An empty result means no refusal; createStatement writes the new ID back into the struct,
    // which the next two checks read.
    ASSERT_FALSE(gl::createStatement(books.db(), first));
    ASSERT_FALSE(gl::createStatement(books.db(), second));
    EXPECT_EQ(first.stmtID, 1);
    EXPECT_EQ(second.stmtID, 2);
    // After statements 1 and 2 are handed out, the control row holds 3, the next number to give.
    EXPECT_EQ(books.count(u"SELECT NextStmtID FROM FStmtCtl"_s), 3);
    ASSERT_EQ(gl::listStatements(books.db()).size(), 2u);
    // The listing does not follow creation order: the Balance Sheet, created second, comes first.
    EXPECT_EQ(gl::listStatements(books.db()).front().stmtTitle, u"Balance Sheet"_s);

    std::vector<gl::StatementLine> lines = {newLine(1, u"A"_s, gl::LineHeading),
                                            newLine(1, u"B"_s, gl::LineDetail),
                                            newLine(1, u"C"_s, gl::LineTotal)};
    // Saved in order, the three lines receive 1, 2 and 3, so C gets Seq 3 and LineNo 3.
    for (gl::StatementLine& line : lines)
        ASSERT_FALSE(gl::saveLine(books.db(), line));
    EXPECT_EQ(lines[2].seq, 3);
    EXPECT_EQ(lines[2].lineNo, 3);

    // A move past either end returns false and leaves the order as it was, which the next check
    // confirms.
    EXPECT_FALSE(gl::moveLine(books.db(), 1, 1, true)) << "the first line cannot go up";
    EXPECT_FALSE(gl::moveLine(books.db(), 1, 3, false)) << "the last line cannot go down";
    EXPECT_EQ(headings(books.db(), 1), (std::vector<QString>{u"A"_s, u"B"_s, u"C"_s}));
    // Moving C up swaps it with B, giving A, C, B.
    EXPECT_TRUE(gl::moveLine(books.db(), 1, 3, true));
    EXPECT_EQ(headings(books.db(), 1), (std::vector<QString>{u"A"_s, u"C"_s, u"B"_s}));
    // Moving the first line down then gives C, A, B.
    EXPECT_TRUE(gl::moveLine(books.db(), 1, 1, false));
    EXPECT_EQ(headings(books.db(), 1), (std::vector<QString>{u"C"_s, u"A"_s, u"B"_s}));
    // C now shows first yet keeps Seq 3, so anything keyed by Seq still finds it after moves.
    EXPECT_EQ(gl::statementLines(books.db(), 1).front().seq, 3) << "Seq never changes";

    // Even after the moves, a new line takes the next numbers, Seq 4 and LineNo 4, and lands last.
    gl::StatementLine added = newLine(1, u"D"_s, gl::LineDetail);
    ASSERT_FALSE(gl::saveLine(books.db(), added));
    EXPECT_EQ(added.seq, 4);
    EXPECT_EQ(added.lineNo, 4) << "a new line goes to the end";
    // Lines belong to their statement, so statement 2 still has none.
    EXPECT_TRUE(gl::statementLines(books.db(), 2).empty());
}

// Sets up a detail line with a range and a total membership, then checks each refusal's exact
// words and that removing the range and membership lets the type change.
TEST(FinancialStatements, RefusalsOfLinesRangesAndTotals)
{
    gltest::GLBooks books;
    gl::Statement statement{0, u"Income"_s, u"Net Change: Simple"_s};
    ASSERT_FALSE(gl::createStatement(books.db(), statement));
    gl::StatementLine detail = newLine(1, u"Sales"_s, gl::LineDetail);
    gl::StatementLine total = newLine(1, u"Total"_s, gl::LineTotal);
    ASSERT_FALSE(gl::saveLine(books.db(), detail));
    ASSERT_FALSE(gl::saveLine(books.db(), total));
    // The range 4000 to 4999 and the membership make the detail line one that cannot change type.
    ASSERT_FALSE(gl::addRange(books.db(), 1, detail.seq, {u"4000"_s, u"4999"_s}));
    ASSERT_FALSE(gl::addTotalMembership(books.db(), 1, detail.seq, total.seq));

    // Copies of the saved line and two statement headers, each with one invalid field, for the
    // cases below.
    gl::StatementLine wrongType = detail;
    wrongType.lineType = u"Footer"_s;
    gl::StatementLine toHeading = detail;
    toHeading.lineType = gl::LineHeading;
    gl::Statement untitled{1, QString(), u"Net Change: Simple"_s};
    gl::Statement unformatted{1, u"Income"_s, u"Net Change"_s};
    // Each problem is computed while the array is built, so the calls run in listed order against
    // the same books before the loop checks any of them.
    struct Case {
        const char* name;
        std::optional<core::Problem> problem;
        QString message;
    };
    // The repeated range is refused although its To is empty, so the duplicate is judged by From
    // alone; the \r joins the two parts of the type-change message.
    const Case cases[] = {
        {"type not in the list", gl::saveLine(books.db(), wrongType),
         u"Choose an item from the list"_s},
        {"detail with ranges to heading", gl::saveLine(books.db(), toHeading),
         u"Cannot change from line type Detail...\rPlease undo Detail Properties (accounts and "
         "totals) first"_s},
        {"same From twice", gl::addRange(books.db(), 1, detail.seq, {u"4000"_s, QString()}),
         u"'From Account' has already been specified"_s},
        {"same total twice", gl::addTotalMembership(books.db(), 1, detail.seq, total.seq),
         u"'Total' has already been specified"_s},
        {"no title", gl::saveStatementHeader(books.db(), untitled),
         u"Field 'Statement Title' must have a value"_s},
        {"no format", gl::saveStatementHeader(books.db(), unformatted),
         u"Field 'Column Format' must have a value"_s},
    };
    // SCOPED_TRACE names the failing case; ASSERT stops at a case that was not refused before
    // reading its message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.problem.has_value());
        EXPECT_EQ(c.problem->message, c.message);
    }

    // Without its ranges and totals the detail line may change its type.
    gl::deleteRange(books.db(), 1, detail.seq, u"4000"_s);
    // With the membership gone as well as the range, the detail line has nothing left that blocks
    // the type change.
    gl::deleteTotalMembership(books.db(), 1, detail.seq, total.seq);
    // The same heading change refused above is now accepted.
    EXPECT_FALSE(gl::saveLine(books.db(), toHeading));
}

// Deleting a line takes the rows that point at it, and deleting the statement empties all four
// statement tables.
TEST(FinancialStatements, DeletesTakeRangesAndMembershipsWithThem)
{
    gltest::GLBooks books;
    gl::Statement statement{0, u"Income"_s, u"Net Change: Simple"_s};
    ASSERT_FALSE(gl::createStatement(books.db(), statement));
    gl::StatementLine sales = newLine(1, u"Sales"_s, gl::LineDetail);
    gl::StatementLine rent = newLine(1, u"Rent"_s, gl::LineDetail);
    gl::StatementLine total = newLine(1, u"Total"_s, gl::LineTotal);
    gl::StatementLine other = newLine(1, u"Other total"_s, gl::LineTotal);
    // Four lines saved in order get Seq 1 to 4: sales 1, rent 2, total 3, other 4.
    for (gl::StatementLine* line : {&sales, &rent, &total, &other})
        ASSERT_FALSE(gl::saveLine(books.db(), *line));
    ASSERT_FALSE(gl::addRange(books.db(), 1, sales.seq, {u"4000"_s, QString()}));
    ASSERT_FALSE(gl::addRange(books.db(), 1, rent.seq, {u"5000"_s, QString()}));
    // Both detail lines get a range and belong to both totals, four memberships in all.
    for (const int seq : {sales.seq, rent.seq}) {
        ASSERT_FALSE(gl::addTotalMembership(books.db(), 1, seq, total.seq));
        ASSERT_FALSE(gl::addTotalMembership(books.db(), 1, seq, other.seq));
    }

    // Deleting total 3 drops the memberships that pointed at it, leaving each detail line with
    // total 4 alone.
    gl::deleteLine(books.db(), 1, total.seq);
    EXPECT_EQ(gl::lineTotals(books.db(), 1, sales.seq), std::vector<int>{other.seq});
    EXPECT_EQ(gl::lineTotals(books.db(), 1, rent.seq), std::vector<int>{other.seq});

    // Deleting sales removes its range and its remaining membership (the FStmtLTo rows with Seq
    // 1), while rent's range stays.
    gl::deleteLine(books.db(), 1, sales.seq);
    EXPECT_TRUE(gl::lineRanges(books.db(), 1, sales.seq).empty());
    EXPECT_EQ(books.count(u"SELECT count(*) FROM FStmtLTo WHERE Seq = %1"_s.arg(sales.seq)), 0);
    EXPECT_EQ(gl::lineRanges(books.db(), 1, rent.seq).size(), 1u);

    // With only one statement in the books, deleting it must leave every table at zero rows.
    gl::deleteStatement(books.db(), 1);
    for (const char* table : {"FStmt", "FStmtLin", "FStmtLAc", "FStmtLTo"})
        EXPECT_EQ(books.count(u"SELECT count(*) FROM "_s + QLatin1String(table)), 0) << table;
}

// The reverse-sign mark is stored on save and read back, and a row written without it reads as
// off.
TEST(FinancialStatements, ALineKeepsItsReverseSignAndALineWithoutOneKeepsTheLedgerSign)
{
    gltest::GLBooks books;
    gl::Statement statement{0, u"Income"_s, u"Net Change: Simple"_s};
    ASSERT_FALSE(gl::createStatement(books.db(), statement));
    gl::StatementLine sales = newLine(1, u"Sales"_s, gl::LineDetail);
    // Only sales is marked; rent keeps the default off.
    sales.reverseSign = true;
    gl::StatementLine rent = newLine(1, u"Rent"_s, gl::LineDetail);
    ASSERT_FALSE(gl::saveLine(books.db(), sales));
    ASSERT_FALSE(gl::saveLine(books.db(), rent));
    // Another tool's line written without the mark.
    books.db().execute(u"INSERT INTO FStmtLin (StmtID, Seq, LineNo, LineHeading, LineType) "
                       "VALUES (1, 9, 9, 'Other', 'Detail')"_s);
    // Reads the marks in statement order, one per line: sales, rent, then the row inserted with
    // Seq 9.
    const auto reversed = [&books] {
        std::vector<bool> result;
        for (const gl::StatementLine& line : gl::statementLines(books.db(), 1))
            result.push_back(line.reverseSign);
        return result;
    };
    // The inserted row, which has no value in ReverseSign, reads as off like rent.
    EXPECT_EQ(reversed(), (std::vector<bool>{true, false, false}));
    // Only rent matches ReverseSign = 0: it was saved with an explicit off, whereas the inserted
    // row does not match.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM FStmtLin WHERE ReverseSign = 0"_s), 1)
        << "a new line is written with the mark off, not left empty";

    // Saving again updates the mark both ways: sales turns off and rent turns on.
    sales.reverseSign = false;
    rent.reverseSign = true;
    ASSERT_FALSE(gl::saveLine(books.db(), sales));
    ASSERT_FALSE(gl::saveLine(books.db(), rent));
    EXPECT_EQ(reversed(), (std::vector<bool>{false, true, false}));
}

// Writes a whole statement from a layout inside a transaction the caller owns, and shows that a
// refusal or a throw midway leaves the commit to the caller.
TEST(FinancialStatements, ALayoutIsWrittenWholeInsideTheCallersTransaction)
{
    gltest::GLBooks books;
    // Each line gives heading, type, reverse-sign mark, ranges and the headings of the totals it
    // belongs to; the totals are named by heading and stored as Seq.
    const gl::StatementLayout layout{
        u"Income Statement"_s,
        u"Net Change: Simple"_s,
        {
            {u"Revenue"_s, gl::LineHeading},
            {u"Sales"_s,
             gl::LineDetail,
             true,
             {{u"4000"_s, u"4999"_s}, {u"4500"_s, QString()}},
             {u"Net income"_s, u"Total revenue"_s}},
            {u"Total revenue"_s, gl::LineTotal, true},
            {u"Rent"_s, gl::LineDetail, false, {{u"5000"_s, QString()}}, {u"Net income"_s}},
            {u"Net income"_s, gl::LineTotal, true},
        }};
    {
        // insertStatementLayout writes within the caller's transaction, so nothing is kept until
        // commit.
        store::Transaction transaction(books.db());
        ASSERT_FALSE(gl::insertStatementLayout(books.db(), layout));
        transaction.commit();
    }
    const std::optional<gl::Statement> written =
        gl::findStatementByTitle(books.db(), u"Income Statement"_s);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->stmtID, 1);
    EXPECT_EQ(written->columnFormat, u"Net Change: Simple"_s);
    // One statement written, so the next number to hand out is 2.
    EXPECT_EQ(books.count(u"SELECT NextStmtID FROM FStmtCtl"_s), 2);
    QStringList lines;
    // Each line becomes "LineNo heading type R-or-dash [From-To ...] [total Seq ...]" so the whole
    // layout is compared as one list.
    for (const gl::StatementLine& line : gl::statementLines(books.db(), 1)) {
        QStringList ranges;
        for (const gl::AccountRange& range : gl::lineRanges(books.db(), 1, line.seq))
            ranges << range.accountFrom + u'-' + range.accountTo;
        QStringList totals;
        for (const int total : gl::lineTotals(books.db(), 1, line.seq))
            totals << QString::number(total);
        lines << u"%1 %2 %3 %4 [%5] [%6]"_s.arg(line.lineNo)
                     .arg(line.lineHeading, line.lineType, line.reverseSign ? u"R"_s : u"-"_s,
                          ranges.join(u' '), totals.join(u' '));
    }
    EXPECT_EQ(
        lines,
        (QStringList{u"1 Revenue Heading - [] []"_s, u"2 Sales Detail R [4000-4999 4500-] [5 3]"_s,
                     u"3 Total revenue Total R [] []"_s, u"4 Rent Detail - [5000-] [5]"_s,
                     u"5 Net income Total R [] []"_s}));

    // Refused as the window refuses it, and a total the layout does not hold is a fault of the
    // layout's author; the caller's transaction takes back what was written before.
    gl::StatementLayout untyped = layout;
    // Index 3 is Rent; an unknown type is refused with the same words as a single save, plus the
    // field name LineType.
    untyped.lines[3].lineType = u"Footer"_s;
    gl::StatementLayout unknownTotal = layout;
    // Gross profit is not a heading in the layout, so resolving Rent's membership fails and
    // throws.
    unknownTotal.lines[3].totals = {u"Gross profit"_s};
    {
        // This transaction is never committed, so leaving the block takes back whatever both calls
        // wrote before failing.
        store::Transaction transaction(books.db());
        EXPECT_EQ(gl::insertStatementLayout(books.db(), untyped),
                  (core::Problem{u"Choose an item from the list"_s, u"LineType"_s}));
        EXPECT_THROW(gl::insertStatementLayout(books.db(), unknownTotal), std::invalid_argument);
    }
    // Only the committed statement and its five lines remain.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM FStmt"_s), 1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM FStmtLin"_s), 5);
}
