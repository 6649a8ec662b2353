/*
 * Maps each CsvLayout field to a text key through a table of Setting entries: shown turns the
 * field into text and set parses text into it or returns the refusal. settings() builds the table
 * once, as a function-local static, and layoutSettings, layoutKeys and applyLayoutSetting all walk
 * it, so its order is the order of the printed settings and of the keys. The builders whole,
 * column, character and text capture a pointer to a member, so one pair of lambdas serves every
 * field of that kind.
 */
#include "CsvLayoutText.h"

#include "BankMessages.h"

#include <functional>
#include <vector>

namespace bank {

namespace {

using Style = CsvLayout::AmountStyle;

// The key is a string literal, so the lambdas may keep the pointer.
struct Setting {
    const char* key;
    std::function<QString(const CsvLayout&)> shown;
    // The refusal's text, or none once the value is set.
    std::function<std::optional<QString>(CsvLayout&, const QString&)> set;
};

QString columnText(const std::optional<int>& column)
{
    return column ? QString::number(*column) : QString();
}

// A whole number of at least `least`, or none.
std::optional<int> wholeNumber(const QString& value, int least)
{
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    return isNumber && number >= least ? std::optional<int>(number) : std::nullopt;
}

// A column that every file has, counted from 1, or a count of rows, from 0.
Setting whole(const char* key, int CsvLayout::*field, int least)
{
    return {key, [field](const CsvLayout& layout) { return QString::number(layout.*field); },
            [key, field, least](CsvLayout& layout, const QString& value) -> std::optional<QString> {
                const std::optional<int> number = wholeNumber(value, least);
                if (!number)
                    return least == 0 ? messages::layoutNotACount(QString::fromLatin1(key), value)
                                      : messages::layoutNotAColumn(QString::fromLatin1(key), value);
                layout.*field = *number;
                return std::nullopt;
            }};
}

// A column counted from 1; empty for none where the column may be left out.
Setting column(const char* key, std::optional<int> CsvLayout::*field)
{
    return {key, [field](const CsvLayout& layout) { return columnText(layout.*field); },
            [key, field](CsvLayout& layout, const QString& value) -> std::optional<QString> {
                const std::optional<int> number = wholeNumber(value, 1);
                if (!value.isEmpty() && !number)
                    return messages::layoutNotAColumn(QString::fromLatin1(key), value);
                layout.*field = number;
                return std::nullopt;
            }};
}

// One character; "tab" stands for the tab.
Setting character(const char* key, QChar CsvLayout::*field)
{
    return {key,
            [field](const CsvLayout& layout) {
                return layout.*field == u'\t' ? QStringLiteral("tab") : QString(layout.*field);
            },
            [key, field](CsvLayout& layout, const QString& value) -> std::optional<QString> {
                if (value == u"tab") {
                    layout.*field = u'\t';
                    return std::nullopt;
                }
                if (value.size() != 1)
                    return messages::layoutNotACharacter(QString::fromLatin1(key), value);
                layout.*field = value.front();
                return std::nullopt;
            }};
}

// Takes any value, the empty one included, and never refuses.
Setting text(const char* key, QString CsvLayout::*field)
{
    return {key, [field](const CsvLayout& layout) { return layout.*field; },
            [field](CsvLayout& layout, const QString& value) -> std::optional<QString> {
                layout.*field = value;
                return std::nullopt;
            }};
}

// Indexed by the AmountStyle's numeric value, so these names must stay in the order of the
// enumerators Signed, DebitAndCredit, AmountAndIndicator.
const char* const StyleNames[] = {"signed", "debit-credit", "indicator"};

const std::vector<Setting>& settings()
{
    static const std::vector<Setting> all = {
        text("encoding", &CsvLayout::encoding),
        character("delimiter", &CsvLayout::delimiter),
        character("quote", &CsvLayout::quote),
        whole("header-rows", &CsvLayout::headerRows, 0),
        whole("date-column", &CsvLayout::dateColumn, 1),
        text("date-format", &CsvLayout::dateFormat),
        character("decimal-point", &CsvLayout::decimalPoint),
        {"thousands-separator",
         [](const CsvLayout& layout) {
             // Unlike character(), an empty value means none here and "tab" has no special
             // meaning.
             return layout.thousandsSeparator ? QString(*layout.thousandsSeparator) : QString();
         },
         [](CsvLayout& layout, const QString& value) -> std::optional<QString> {
             if (value.size() > 1)
                 return messages::layoutNotACharacter(QStringLiteral("thousands-separator"), value);
             layout.thousandsSeparator =
                 value.isEmpty() ? std::nullopt : std::optional<QChar>(value.front());
             return std::nullopt;
         }},
        {"amounts",
         [](const CsvLayout& layout) {
             return QString::fromLatin1(StyleNames[static_cast<int>(layout.amountStyle)]);
         },
         [](CsvLayout& layout, const QString& value) -> std::optional<QString> {
             // 3 is the number of StyleNames; an unknown name leaves the style unchanged.
             for (int style = 0; style < 3; ++style) {
                 if (value == QLatin1String(StyleNames[style])) {
                     layout.amountStyle = static_cast<Style>(style);
                     return std::nullopt;
                 }
             }
             return messages::layoutNotAnAmountStyle(value);
         }},
        column("amount-column", &CsvLayout::amountColumn),
        column("debit-column", &CsvLayout::debitColumn),
        column("credit-column", &CsvLayout::creditColumn),
        column("indicator-column", &CsvLayout::indicatorColumn),
        text("credit-mark", &CsvLayout::creditMark),
        text("debit-mark", &CsvLayout::debitMark),
        column("text-column", &CsvLayout::textColumn),
        column("reference-column", &CsvLayout::referenceColumn),
        column("counterparty-column", &CsvLayout::counterpartyColumn),
        column("bank-id-column", &CsvLayout::bankIdColumn),
        column("balance-column", &CsvLayout::balanceColumn),
        text("account", &CsvLayout::accountId),
        text("currency", &CsvLayout::currency),
    };
    return all;
}

} // namespace

QStringList layoutSettings(const CsvLayout& layout)
{
    QStringList lines;
    for (const Setting& setting : settings())
        lines << QString::fromLatin1(setting.key) + u'=' + setting.shown(layout);
    return lines;
}

QStringList layoutKeys()
{
    QStringList keys;
    for (const Setting& setting : settings())
        keys << QString::fromLatin1(setting.key);
    return keys;
}

std::optional<QString> applyLayoutSetting(CsvLayout& layout, const QString& setting)
{
    // The key ends at the first '=' and is trimmed, but the value is taken verbatim. For example,
    // "date-column=2" has '=' at 11, key "date-column", value "2"; "credit-mark=a=b" sets "a=b",
    // and "decimal-point = ," gives " ," and is refused.
    const qsizetype equals = setting.indexOf(u'=');
    const QString key = setting.left(equals).trimmed();
    for (const Setting& each : settings()) {
        // equals > 0 refuses a setting with no '=' (-1) or with nothing before it; such a setting,
        // like an unknown key, falls through to the refusal listing every key.
        if (equals > 0 && key == QLatin1String(each.key))
            return each.set(layout, setting.mid(equals + 1));
    }
    return messages::layoutUnknownSetting(setting, layoutKeys());
}

} // namespace bank
