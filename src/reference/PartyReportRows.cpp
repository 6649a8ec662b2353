/*
 * Builds the currency and party filter a report appends to its WHERE clause, converts an open
 * amount to the home currency when a usable rate is given, and groups a history query's rows into
 * one entry per party with its documents.
 */
#include "PartyReportRows.h"

#include "Database.h"
#include "HomeCurrency.h"
#include "Query.h"

namespace reference {

QString partySelectionSql(const QString& alias, const QString& partyIDColumn,
                          std::optional<int> currencyID, std::optional<qint64> partyID)
{
    QString sql;
    if (currencyID)
        sql += u" AND " + alias + u".CurrencyID = " + QString::number(*currencyID);
    if (partyID)
        sql += u" AND " + alias + u'.' + partyIDColumn + u" = " + QString::number(*partyID);
    return sql;
}

core::Money domesticAmount(core::Money amount, std::optional<double> exchangeRate)
{
    return exchangeRate && *exchangeRate > 0 ? toHomeCurrency(amount, exchangeRate) : amount;
}

std::vector<PartyHistory> readPartyHistory(store::Database& db, const QString& sql,
                                           core::GLPeriod period)
{
    store::Query read = db.query(sql);
    read.bindInteger(1, period.year)
        .bindInteger(2, period.period)
        .bindInteger(3, period.year)
        .bindInteger(4, period.period);
    std::vector<PartyHistory> parties;
    while (read.next()) {
        // A new entry starts whenever the party number changes, so the rows must arrive sorted by
        // party, or a party seen again later gets a second entry.
        if (parties.empty() || parties.back().partyNo != read.text(0))
            parties.push_back(PartyHistory{read.text(0), read.text(1), {}});
        parties.back().documents.push_back(
            PartyHistoryDocument{read.boolean(2), read.text(3), read.date(4), read.money(5)});
    }
    return parties;
}

} // namespace reference
