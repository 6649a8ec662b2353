/*
 * Shared pieces of AR and AP aging. Two SQL builders choose which documents count:
 * postedVoucherKeysSql gives the posted voucher keys, and countedSql tests them through the
 * caller's join column, or otherwise by date and posted flag. ageDocuments sets days and column on
 * rows already read. keepPartiesOverMinimums then drops whole parties by their summed owing and
 * oldest invoice.
 */
#include "AgedDocuments.h"

#include "DocumentVouchers.h"

#include <algorithm>
#include <map>

namespace reference {

namespace {

QString dateLiteral(const QDate& date)
{
    // A quoted ISO date literal, yyyy-MM-dd.
    return u'\'' + date.toString(Qt::ISODate) + u'\'';
}

} // namespace

QDate periodEndDate(core::GLPeriod period)
{
    // The first of the month, plus a month, less a day: period 2 of 2024 gives 2024-03-01 and then
    // 2024-02-29.
    return QDate(period.year, period.period, 1).addMonths(1).addDays(-1);
}

AsOfCount asOfPeriodEnd(core::GLPeriod period)
{
    return AsOfCount{periodEndDate(period), period, true};
}

QString postedVoucherKeysSql(const gl::VoucheredKind& kind, const AsOfCount& count)
{
    // The kind's source, type and column are spliced in as text, not bound as parameters.
    QString sql = u"SELECT DISTINCT " + kind.keyColumn +
                  u" AS DocumentID FROM JV WHERE Source = '" + kind.source +
                  u"' AND TransType = '" + kind.transType + u"' AND coalesce(Posted, 0) = 1 AND " +
                  kind.keyColumn + u" IS NOT NULL";
    if (count.period)
        sql += u" AND GLYear * 100 + GLPeriod <= " + QString::number(count.period->key());
    return sql;
}

QString countedSql(const AsOfCount& count, const QString& dateColumn,
                   const std::optional<QString>& postedColumn, const QString& voucherKey)
{
    // By period no date is tested; the join against the posted voucher keys already limits the
    // documents to the period.
    if (count.period)
        return voucherKey + u" IS NOT NULL";
    QString sql = u"(" + dateColumn + u" <= " + dateLiteral(count.date);
    // postedOnly takes precedence: postedColumn is used only when counting by day without
    // postedOnly.
    if (count.postedOnly)
        sql += u" AND " + voucherKey + u" IS NOT NULL";
    else if (postedColumn)
        sql += u" AND coalesce(" + *postedColumn + u", 0) = 1";
    return sql + u')';
}

AgingColumn agingColumn(qint64 days, bool byDueDate)
{
    // Negative days become NotYetDue only by due date; by invoice date they fall through to
    // Current.
    if (byDueDate && days < 0)
        return AgingColumn::NotYetDue;
    // Boundaries: 30 days is Current, 31 is Over30, 90 is Over60 and 91 is Over90.
    if (days > 90)
        return AgingColumn::Over90;
    if (days > 60)
        return AgingColumn::Over60;
    if (days > 30)
        return AgingColumn::Over30;
    return AgingColumn::Current;
}

void ageDocuments(std::vector<AgedDocument>& rows, const QDate& day, bool byDueDate)
{
    for (AgedDocument& row : rows) {
        const QDate& from = byDueDate ? row.dueDate : row.date;
        // Unapplied credits and rows without a valid date get 0 days.
        row.days = from.isValid() && !row.unapplied ? from.daysTo(day) : 0;
        row.column = row.unapplied ? AgingColumn::Current : agingColumn(row.days, byDueDate);
    }
}

void keepPartiesOverMinimums(std::vector<AgedDocument>& rows, core::Money minOwing, int minDaysOld,
                             const QDate& day)
{
    // With both minimums at 0, every row is kept without any grouping.
    if (minOwing.isZero() && minDaysOld == 0)
        return;
    struct Party {
        core::Money owing;
        QDate oldest;
    };
    std::map<qint64, Party> parties;
    for (const AgedDocument& row : rows) {
        // Every row, unapplied credits included, adds to the party's owing; only dated rows that
        // are not unapplied set the oldest date.
        Party& party = parties[row.partyID];
        party.owing += row.owing;
        if (!row.unapplied && row.date.isValid() &&
            (!party.oldest.isValid() || row.date < party.oldest))
            party.oldest = row.date;
    }
    std::erase_if(rows, [&](const AgedDocument& row) {
        const Party& party = parties[row.partyID];
        const bool owesEnough = minOwing.isZero() || party.owing >= minOwing;
        // A party with no dated invoice has no oldest date, so it is dropped whenever minDaysOld
        // is set.
        const bool oldEnough =
            minDaysOld == 0 || (party.oldest.isValid() && party.oldest.daysTo(day) >= minDaysOld);
        return !(owesEnough && oldEnough);
    });
}

} // namespace reference
