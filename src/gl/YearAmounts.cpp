/*
 * Names and reads the thirteen columns of an account's year, OpeningBal then Amount1 to Amount12,
 * in one order.
 */
#include "YearAmounts.h"

#include "Query.h"

#include <QStringList>

namespace gl {

QString yearAmountColumns(const QString& prefix)
{
    QStringList columns{prefix + u"OpeningBal"};
    for (int period = 1; period <= 12; ++period)
        columns << prefix + u"Amount" + QString::number(period);
    return columns.join(u", ");
}

YearAmounts yearAmountsAt(const store::Query& row, int first)
{
    YearAmounts year;
    year.openingBal = row.money(first);
    // Period p is read from column first + p into index p - 1: period 1 from first + 1 into index
    // 0.
    for (int period = 1; period <= 12; ++period)
        year.amounts[static_cast<size_t>(period - 1)] = row.money(first + period);
    return year;
}

} // namespace gl
