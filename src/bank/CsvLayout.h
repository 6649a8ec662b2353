#pragma once

// How one bank writes its statements as CSV: the file's shape, where each value sits and how its
// numbers and dates read. Saved per bank, since a CSV file says none of this itself. Columns are
// counted from 1, as a spreadsheet shows them.

#include <QChar>
#include <QString>

#include <optional>

namespace bank {

struct CsvLayout {
    enum class AmountStyle {
        Signed,             // one column, money out negative
        DebitAndCredit,     // money out in one column, money in in another
        AmountAndIndicator, // one unsigned column and a column that says credit or debit
    };

    QString encoding = QStringLiteral("UTF-8");
    QChar delimiter = u',';
    QChar quote = u'"';
    int headerRows = 1;
    int dateColumn = 1;
    QString dateFormat = QStringLiteral("yyyy-MM-dd"); // as QDate::fromString reads it
    QChar decimalPoint = u'.';
    std::optional<QChar> thousandsSeparator;

    AmountStyle amountStyle = AmountStyle::Signed;
    std::optional<int> amountColumn; // Signed and AmountAndIndicator
    std::optional<int> debitColumn;  // DebitAndCredit
    std::optional<int> creditColumn; // DebitAndCredit
    std::optional<int> indicatorColumn;
    QString creditMark = QStringLiteral("C"); // compared without regard to case
    QString debitMark = QStringLiteral("D");

    std::optional<int> textColumn;
    std::optional<int> referenceColumn;
    std::optional<int> counterpartyColumn;
    std::optional<int> bankIdColumn;
    std::optional<int> balanceColumn; // the balance after the row

    // What the file leaves out: the bank of the layout gives them.
    QString accountId;
    QString currency;

    bool operator==(const CsvLayout&) const = default;
};

} // namespace bank
