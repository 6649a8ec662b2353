#include "PartyBalanceCheck.h"

#include "Database.h"
#include "Money.h"
#include "Query.h"

namespace reference {

QString partyText(const store::Query& read, int idColumn, int numberColumn, const QString& kind)
{
    const QString number = read.text(numberColumn);
    if (number.isEmpty())
        return kind + u" ID " + QString::number(read.integer(idColumn));
    return kind + u' ' + number;
}

QStringList partyBalanceFaults(store::Database& db, const QString& sql, const QString& kind)
{
    QStringList faults;
    store::Query read = db.query(sql);
    while (read.next()) {
        const bool hasRow = read.boolean(2);
        const core::Money balance = read.money(3);
        const core::Money expected = read.money(4);
        if (balance == expected && (hasRow || expected.isZero()))
            continue;
        faults << partyText(read, 0, 1, kind) + u": balance " + balance.toPlainText() +
                      u", posted documents " + expected.toPlainText();
    }
    return faults;
}

} // namespace reference
