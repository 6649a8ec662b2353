// The line model every document grid edits, and the list model, checked by Qt's own model tester
// while they are edited the ways the windows edit them.

#include "TestVendors.h"

#include "LineColumns.h"
#include "LinesModel.h"
#include "RowTableModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace uitest {
namespace {

struct TestLine {
    int seq = 0;
    QString memo;
    core::Money amount;
    bool operator==(const TestLine&) const = default;
};

// A memo column whose rule refuses "x", and an amount column.
std::vector<ui::LineColumn<TestLine>> testColumns(const QLocale& locale)
{
    ui::LineColumn<TestLine> memo;
    memo.caption = u"Memo"_s;
    memo.display = [](const TestLine& line) {
        return QVariant(line.memo);
    };
    memo.edit = memo.display;
    memo.set = [](TestLine& line, const std::optional<TestLine>&,
                  const QVariant& value) -> std::optional<QString> {
        if (value.toString() == u"x")
            return u"No x"_s;
        line.memo = value.toString();
        return std::nullopt;
    };
    return {memo, ui::amountColumn<TestLine>(u"Amount"_s, 90, &TestLine::amount, locale)};
}

bool isBlank(const TestLine& line)
{
    return line.seq == 0 && line.memo.isEmpty() && line.amount.isZero();
}

class LinesModelTest : public testing::Test {
protected:
    TestBooks books;
    TestContext context{books};
    ui::LinesModel<TestLine> lines{testColumns(context.context.locale), isBlank, context.messages,
                                   nullptr};
    QAbstractItemModelTester tester{&lines, QAbstractItemModelTester::FailureReportingMode::Fatal};

    bool set(int row, int column, const QString& text)
    {
        return lines.setData(lines.index(row, column), text, Qt::EditRole);
    }
};

TEST_F(LinesModelTest, EditsKeepTheModelSoundAndARefusalKeepsTheLine)
{
    lines.setLines({{1, u"rent"_s, core::Money::fromTenThousandths(50000)}});
    ASSERT_EQ(lines.appendLine(), 1);
    EXPECT_TRUE(set(1, 0, u"fees"_s));
    EXPECT_TRUE(set(1, 1, u"12.50"_s));
    context.responder.expect({ui::MessageButton::OK, ui::MessageButton::OK});
    EXPECT_FALSE(set(1, 0, u"x"_s));
    EXPECT_FALSE(set(1, 1, u"5o.00"_s));
    EXPECT_EQ(
        context.responder.texts(),
        (QStringList{u"No x"_s, u"'5o.00' is not a number...\rField 'Amount' must be a number"_s}));
    EXPECT_EQ(lines.lineAt(1), (TestLine{0, u"fees"_s, core::Money::fromTenThousandths(125000)}));

    lines.appendLine(); // left blank: no line of the document
    EXPECT_EQ(lines.keptLines().size(), 2u);
    EXPECT_EQ(lines.rowOfKeptLine(1), 1);

    lines.beginLine(0);
    EXPECT_TRUE(set(0, 0, u"changed"_s));
    lines.undoLine(0);
    EXPECT_EQ(lines.lineAt(0).memo, u"rent"_s);

    lines.removeLine(2);
    lines.removeLine(0);
    lines.setReadOnly(true);
    EXPECT_FALSE(set(0, 0, u"late"_s));
    EXPECT_EQ(lines.appendLine(), -1);
    EXPECT_EQ(lines.rowCount(), 1);
}

TEST(RowTableModelTest, ReloadsKeepTheModelSound)
{
    std::vector<std::vector<int>> reads = {{3, 1, 2}, {}, {7}};
    size_t read = 0;
    ui::RowTableModel<int> rows(
        {{u"Number"_s, 60,
          [](const int& row) {
              return QVariant(row);
          }},
         {u"Double"_s, 60, [](const int& row) { return QVariant(2 * row); },
          Qt::AlignRight | Qt::AlignVCenter}},
        [](const int& row) { return qint64{row}; },
        [&] { return reads.at(read++ % reads.size()); });
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int i = 0; i < 4; ++i)
        rows.reload();
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.rowOfKey(2), 2);
}

} // namespace
} // namespace uitest
