#pragma once
// Columns that documents share, declared from a member of the document's line: an amount, and a
// GL account shown as its number and as its name.

#include "AmountText.h"
#include "LinesModel.h"
#include "LookupRows.h"
#include "dmLookUps.h"

#include <QLocale>

namespace ui {

// What the document's rules say about an account chosen for a line.
struct LineAccountRule {
    // The account a typed number names, or nullopt.
    std::function<std::optional<int>(const QString& number)> idOfNumber;
    // Why the account cannot go on the line (unknown; suspended on a line that is new or whose
    // account changes), or nothing.
    std::function<std::optional<QString>(int glAccountID, bool newOrChanged)> refusal;
    // A typed number that names no account.
    QString notFound;
};

template <typename Line>
LineColumn<Line> amountColumn(const QString& caption, int designWidth, core::Money Line::*amount,
                              const QLocale& locale)
{
    LineColumn<Line> column;
    column.caption = caption;
    column.designWidth = designWidth;
    column.cell = LineCell::Amount;
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    column.display = [amount, locale](const Line& line) {
        return QVariant((line.*amount).toDisplayText(locale));
    };
    column.edit = [amount, locale](const Line& line) {
        return QVariant(amountEditText(line.*amount, locale));
    };
    column.set = [amount, caption, locale](Line& line, const std::optional<Line>&,
                                           const QVariant& value) -> std::optional<QString> {
        const TypedAmount typed = amountFromText(value.toString(), caption, locale);
        if (typed.refusal)
            return typed.refusal;
        line.*amount = typed.amount.value_or(core::Money());
        return std::nullopt;
    };
    return column;
}

namespace detail {

// None clears the account; an account is judged by the rule first.
template <typename Line>
std::optional<QString> takeAccount(Line& line, const std::optional<Line>& stored,
                                   std::optional<int> Line::*account, std::optional<int> wanted,
                                   const LineAccountRule& rule)
{
    if (wanted == line.*account)
        return std::nullopt;
    if (wanted) {
        const bool newOrChanged = !stored || (*stored).*account != wanted;
        if (std::optional<QString> refusal = rule.refusal(*wanted, newOrChanged))
            return refusal;
    }
    line.*account = wanted;
    return std::nullopt;
}

inline const LookupRow* accountRow(dmLookUps* lookups, std::optional<int> glAccountID)
{
    return glAccountID ? lookups->rows(LookupTable::GLAccnt).byId(*glAccountID) : nullptr;
}

// An account column showing the number or the name of the line's account.
template <typename Line>
LineColumn<Line> accountColumn(const QString& caption, int designWidth,
                               std::optional<int> Line::*account, dmLookUps& lookups,
                               QString LookupRow::*shown)
{
    LineColumn<Line> column;
    column.caption = caption;
    column.designWidth = designWidth;
    dmLookUps* rows = &lookups;
    column.display = [account, rows, shown](const Line& line) {
        const LookupRow* row = accountRow(rows, line.*account);
        return QVariant(row ? row->*shown : QString());
    };
    return column;
}

} // namespace detail

template <typename Line>
LineColumn<Line> accountNumberColumn(const QString& caption, int designWidth,
                                     std::optional<int> Line::*account, dmLookUps& lookups,
                                     LineAccountRule rule)
{
    LineColumn<Line> column =
        detail::accountColumn(caption, designWidth, account, lookups, &LookupRow::number);
    column.maxLength = 10;
    column.edit = column.display;
    column.set = [account, rule](Line& line, const std::optional<Line>& stored,
                                 const QVariant& value) -> std::optional<QString> {
        const QString number = value.toString().trimmed();
        if (number.isEmpty())
            return detail::takeAccount(line, stored, account, std::nullopt, rule);
        const std::optional<int> id = rule.idOfNumber(number);
        if (!id)
            return rule.notFound;
        return detail::takeAccount(line, stored, account, *id, rule);
    };
    return column;
}

template <typename Line>
LineColumn<Line> accountNameColumn(const QString& caption, int designWidth,
                                   std::optional<int> Line::*account, dmLookUps& lookups,
                                   LineAccountRule rule)
{
    LineColumn<Line> column =
        detail::accountColumn(caption, designWidth, account, lookups, &LookupRow::name);
    column.cell = LineCell::Lookup;
    column.lookup = LookupTable::GLAccnt;
    column.edit = [account](const Line& line) {
        return line.*account ? QVariant(qint64{*(line.*account)}) : QVariant();
    };
    column.set = [account, rule](Line& line, const std::optional<Line>& stored,
                                 const QVariant& value) -> std::optional<QString> {
        const std::optional<int> wanted =
            value.isValid() && !value.isNull() ? std::optional<int>(value.toInt()) : std::nullopt;
        return detail::takeAccount(line, stored, account, wanted, rule);
    };
    return column;
}

} // namespace ui
