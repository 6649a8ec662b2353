#include "PaymentDocuments.h"

#include "Query.h"

namespace gl {

QString postedAndCurrencyConditions(const DocumentListFilter& filter, const QString& document,
                                    const QString& party)
{
    QString sql;
    if (filter.posted != DocumentPostedFilter::All)
        sql += u" AND coalesce(" + document + u".Posted, 0) = " +
               (filter.posted == DocumentPostedFilter::Yes ? u'1' : u'0');
    if (filter.currencyID)
        sql += u" AND " + party + u".CurrencyID = " + QString::number(*filter.currencyID);
    return sql;
}

QString listedPartyColumns(const QString& party, const QString& partyTable)
{
    return party + u'.' + partyTable + u"No, " + party + u'.' + partyTable + u"Name, " + party +
           u".CurrencyID, " + party + u".Phone, " + party + u".EMail";
}

void readListedParty(const store::Query& read, int first, QString& number, QString& name,
                     PartyContact& contact)
{
    number = read.text(first);
    name = read.text(first + 1);
    contact.currencyID = read.toInt(first + 2);
    contact.phone = read.text(first + 3);
    contact.eMail = read.text(first + 4);
}

} // namespace gl
