/*
 * Sums a statement's lines and builds keys that tell its lines apart. Each line's key base comes
 * from its bank identifier, else its reference, else its date, amount and text. A running count
 * per base keeps repeated bases distinct.
 */
#include "Statement.h"

#include <QHash>

namespace bank {

core::Money Statement::linesTotal() const
{
    core::Money total;
    for (const StatementLine& line : lines)
        total += line.amount;
    return total;
}

namespace {

struct KeyBase {
    QString text;
    bool alwaysCounted = false;
};

KeyBase keyBase(const StatementLine& line)
{
    // The "id:" and "ref:" prefixes keep an identifier and a reference with the same text from
    // giving the same key.
    if (line.bankId && !line.bankId->trimmed().isEmpty())
        return {u"id:" + line.bankId->trimmed(), false};
    if (!line.reference.trimmed().isEmpty())
        return {u"ref:" + line.reference.trimmed(), false};
    return {line.date.toString(Qt::ISODate) + u'|' + line.amount.toPlainText() + u'|' +
                line.text.simplified(),
            true};
}

} // namespace

QStringList lineKeys(const std::vector<StatementLine>& lines)
{
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(lines.size()));
    QHash<QString, int> uses;
    for (const StatementLine& line : lines) {
        const KeyBase base = keyBase(line);
        // For a bank identifier X seen twice, the first line keeps "id:X" and the second gets
        // "id:X#2". A date-amount-text base carries "#1" even on its first use.
        const int use = ++uses[base.text];
        if (base.alwaysCounted || use > 1)
            keys.append(base.text + u'#' + QString::number(use));
        else
            keys.append(base.text);
    }
    return keys;
}

} // namespace bank
