/*
 * Reads a CSV statement by a bank's CsvLayout. parseCsv checks the layout with layoutFault,
 * decodes the bytes by the layout's encoding, cuts them into rows with rowsOf, drops the header
 * rows and reads each remaining row with a CsvRowReader. The reader and parseCsv share one
 * FirstProblem: a failing read step records its problem there and yields none, and parseCsv
 * returns that problem as the refusal. The rows become one statement, oldest first, whose balances
 * come from the balance column when the layout has one.
 */
#include "CsvParser.h"

#include "BankMessages.h"
#include "FirstProblem.h"
#include "StatementText.h"

#include <QStringList>

#include <algorithm>

namespace bank {

namespace {

struct Row {
    QStringList fields;
    int line = 1;
};

// Records as the layout's delimiter and quote cut them; a quoted field may hold the delimiter,
// a doubled quote and line breaks. Each row keeps the line it starts on.
std::vector<Row> rowsOf(const QString& text, QChar delimiter, QChar quote)
{
    std::vector<Row> rows;
    Row row;
    QString field;
    bool quoted = false;
    bool rowHasText = false;
    int line = 1;
    const auto endRow = [&] {
        row.fields.append(field);
        if (rowHasText || row.fields.size() > 1)
            rows.push_back(std::move(row));
        row = Row();
        row.line = line;
        field.clear();
        rowHasText = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Counted before the quote test, so line breaks inside a quoted field still move the count
        // on.
        if (c == u'\n')
            ++line;
        if (quoted) {
            if (c == quote && i + 1 < text.size() && text[i + 1] == quote) {
                field.append(quote);
                ++i;
            } else if (c == quote) {
                quoted = false;
            } else {
                field.append(c);
            }
        } else if (c == quote) {
            quoted = true;
            // An opened quote counts as text, so a row holding only "" is kept with one empty
            // field.
            rowHasText = true;
        } else if (c == delimiter) {
            row.fields.append(field);
            field.clear();
        } else if (c == u'\n') {
            endRow();
        } else if (c != u'\r') {
            field.append(c);
            rowHasText = rowHasText || !c.isSpace();
        }
    }
    // Ends a last row that has no final line break; after a final break the fresh row is empty and
    // is skipped.
    if (rowHasText || !row.fields.isEmpty())
        endRow();
    return rows;
}

// The first named column below 1, or none.
std::optional<int> columnBeforeFirst(const CsvLayout& layout)
{
    // The date column is not in this list; layoutFault checks it on its own.
    for (const std::optional<int>& column :
         {layout.amountColumn, layout.debitColumn, layout.creditColumn, layout.indicatorColumn,
          layout.textColumn, layout.referenceColumn, layout.counterpartyColumn, layout.bankIdColumn,
          layout.balanceColumn}) {
        if (column && *column < 1)
            return column;
    }
    return std::nullopt;
}

// The highest column the layout names: date 1, amount 4 and text 6 need 6 fields per row.
int columnsNeeded(const CsvLayout& layout)
{
    int needed = layout.dateColumn;
    for (const std::optional<int>& column :
         {layout.amountColumn, layout.debitColumn, layout.creditColumn, layout.indicatorColumn,
          layout.textColumn, layout.referenceColumn, layout.counterpartyColumn, layout.bankIdColumn,
          layout.balanceColumn}) {
        if (column)
            needed = std::max(needed, *column);
    }
    return needed;
}

// Each style needs all of its columns; rowAmount dereferences them unchecked, relying on this
// check having passed in layoutFault.
bool namesItsAmount(const CsvLayout& layout)
{
    switch (layout.amountStyle) {
    case CsvLayout::AmountStyle::Signed:
        return layout.amountColumn.has_value();
    case CsvLayout::AmountStyle::DebitAndCredit:
        return layout.debitColumn && layout.creditColumn;
    case CsvLayout::AmountStyle::AmountAndIndicator:
        return layout.amountColumn && layout.indicatorColumn;
    }
    return false;
}

// balance is set only when the layout has a balance column, which is the only case in which
// checkRunningBalances runs.
struct ReadRow {
    StatementLine line;
    std::optional<core::Money> balance;
};

class CsvRowReader {
public:
    CsvRowReader(const CsvLayout& layout, FirstProblem& reading)
        : m_layout(layout)
        , m_reading(reading)
    {}

    // Must only be given a row that parseCsv has checked against columnsNeeded, since textAt reads
    // fields by index with no range check of its own.
    std::optional<ReadRow> read(const Row& row)
    {
        m_row = &row;
        const std::optional<QDate> date = dateAt(m_layout.dateColumn);
        if (!date)
            return std::nullopt;
        const std::optional<core::Money> amount = rowAmount();
        if (!amount)
            return std::nullopt;
        ReadRow read;
        read.line.date = *date;
        read.line.amount = *amount;
        read.line.fileLine = row.line;
        read.line.text = textAt(m_layout.textColumn).simplified();
        read.line.reference = textAt(m_layout.referenceColumn);
        read.line.counterparty = textAt(m_layout.counterpartyColumn);
        read.line.bankId = presentText(textAt(m_layout.bankIdColumn));
        if (m_layout.balanceColumn) {
            read.balance = moneyAt(*m_layout.balanceColumn);
            if (!read.balance)
                return std::nullopt;
        }
        return read;
    }

private:
    QString textAt(std::optional<int> column) const
    {
        return column ? m_row->fields.at(*column - 1).trimmed() : QString();
    }

    std::optional<QDate> dateAt(int column)
    {
        const QString text = textAt(column);
        QDate date = QDate::fromString(text, m_layout.dateFormat);
        // Two-digit years read as everywhere in the program: 00..49 are 2000..2049.
        if (date.isValid() && !m_layout.dateFormat.contains(u"yyyy") && date.year() < 1950)
            date = date.addYears(100);
        if (!date.isValid())
            return m_reading.refuse<QDate>(problemAt(m_row->line, messages::notADate(text)));
        return date;
    }

    std::optional<core::Money> moneyOf(const QString& text)
    {
        std::optional<core::Money> amount =
            moneyFromDecimal(text, m_layout.decimalPoint, m_layout.thousandsSeparator);
        if (!amount)
            return m_reading.refuse<core::Money>(
                problemAt(m_row->line, messages::notAnAmount(text)));
        return amount;
    }

    std::optional<core::Money> moneyAt(int column) { return moneyOf(textAt(column)); }

    // An empty debit or credit cell is nothing; the other cell then holds the amount.
    std::optional<core::Money> sideAt(int column)
    {
        const QString text = textAt(column);
        if (text.isEmpty())
            return core::Money();
        const std::optional<core::Money> amount = moneyOf(text);
        // A negative cell counts by its size: a debit of -12.00 with an empty credit still gives
        // -12.00 below.
        if (amount && *amount < core::Money())
            return -*amount;
        return amount;
    }

    std::optional<core::Money> rowAmount()
    {
        switch (m_layout.amountStyle) {
        case CsvLayout::AmountStyle::Signed:
            return moneyAt(*m_layout.amountColumn);
        case CsvLayout::AmountStyle::DebitAndCredit: {
            const std::optional<core::Money> debit = sideAt(*m_layout.debitColumn);
            const std::optional<core::Money> credit = sideAt(*m_layout.creditColumn);
            if (!debit || !credit)
                return std::nullopt;
            // One empty side is fine, but a row with both sides empty has no amount and is
            // refused.
            if (textAt(m_layout.debitColumn).isEmpty() && textAt(m_layout.creditColumn).isEmpty())
                return m_reading.refuse<core::Money>(
                    problemAt(m_row->line, messages::notAnAmount(QString())));
            // With both sides filled, debit 5 and credit 20 give 15.
            return *credit - *debit;
        }
        case CsvLayout::AmountStyle::AmountAndIndicator: {
            const std::optional<core::Money> amount = moneyAt(*m_layout.amountColumn);
            if (!amount)
                return std::nullopt;
            const QString mark = textAt(m_layout.indicatorColumn);
            // The cell is trimmed and compared without case, so "c" matches the default mark "C".
            if (mark.compare(m_layout.creditMark, Qt::CaseInsensitive) == 0)
                return *amount;
            if (mark.compare(m_layout.debitMark, Qt::CaseInsensitive) == 0)
                return -*amount;
            return m_reading.refuse<core::Money>(
                problemAt(m_row->line, messages::notCreditOrDebit(mark, m_layout.creditMark,
                                                                  m_layout.debitMark)));
        }
        }
        return std::nullopt;
    }

    const CsvLayout& m_layout;
    FirstProblem& m_reading;
    const Row* m_row = nullptr;
};

// Every balance must be the one before plus the row's amount.
std::optional<StatementProblem> checkRunningBalances(const std::vector<ReadRow>& rows)
{
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // For example, a balance of 100 followed by a row of -30 must show 70; a balance of 75 is
        // refused, naming 70 as expected.
        const core::Money expected = *rows[i - 1].balance + rows[i].line.amount;
        if (*rows[i].balance != expected)
            return problemAt(rows[i].line.fileLine,
                             messages::balanceDoesNotFollow(*rows[i].balance, expected));
    }
    return std::nullopt;
}

} // namespace

// Checks in this order: the amount's columns are named, the date column is 1 or more, then any
// other named column is 1 or more.
std::optional<QString> layoutFault(const CsvLayout& layout)
{
    if (!namesItsAmount(layout))
        return messages::LayoutWithoutAmount;
    if (layout.dateColumn < 1)
        return messages::LayoutWithoutDate;
    if (const std::optional<int> column = columnBeforeFirst(layout))
        return messages::layoutColumnBeforeFirst(*column);
    return std::nullopt;
}

StatementParse parseCsv(const QByteArray& bytes, const CsvLayout& layout)
{
    if (const std::optional<QString> fault = layoutFault(layout))
        return StatementParse::refused({std::nullopt, *fault});
    const QString text = decodeStatementText(bytes, layout.encoding);
    std::vector<Row> rows = rowsOf(text, layout.delimiter, layout.quote);
    // Header rows are counted among the rows rowsOf kept, so blank lines are not counted; a
    // negative count drops nothing and too large a count drops every row.
    rows.erase(rows.begin(),
               rows.begin() + std::min<std::ptrdiff_t>(std::max(layout.headerRows, 0),
                                                       static_cast<std::ptrdiff_t>(rows.size())));
    const int needed = columnsNeeded(layout);
    FirstProblem reading;
    CsvRowReader reader(layout, reading);
    std::vector<ReadRow> read;
    for (const Row& row : rows) {
        if (row.fields.size() < needed)
            return StatementParse::refused(problemAt(
                row.line, messages::tooFewColumns(static_cast<int>(row.fields.size()), needed)));
        std::optional<ReadRow> line = reader.read(row);
        if (!line)
            return StatementParse::refused(std::move(*reading.problem));
        read.push_back(std::move(*line));
    }
    if (read.empty())
        return StatementParse::refused({std::nullopt, messages::NoStatement});
    // Only the first and last dates are compared: a file that runs newest first is turned round,
    // and the order in between is not checked.
    if (read.front().line.date > read.back().line.date)
        std::reverse(read.begin(), read.end());

    Statement statement;
    statement.accountId = layout.accountId;
    statement.currency = layout.currency;
    statement.date = read.back().line.date;
    if (layout.balanceColumn) {
        if (std::optional<StatementProblem> problem = checkRunningBalances(read))
            return StatementParse::refused(std::move(*problem));
        // The opening balance is the first row's balance less that row's amount: a balance of 100
        // after 30 in gives 70.
        statement.openingBalance = *read.front().balance - read.front().line.amount;
        statement.closingBalance = *read.back().balance;
        statement.closingBalanceLine = read.back().line.fileLine;
    }
    for (ReadRow& row : read)
        statement.lines.push_back(std::move(row.line));
    return checkedStatements({std::move(statement)});
}

} // namespace bank
