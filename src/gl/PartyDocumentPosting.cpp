/*
 * This code reads the party and head columns of AP and AR document rows from a run's queries into
 * their structs.
 */
#include "PartyDocumentPosting.h"

#include "Query.h"

namespace gl {

DocumentParty readDocumentParty(const store::Query& read, int idColumn, int first,
                                const QString& partyName)
{
    DocumentParty party;
    party.id = read.integer(idColumn);
    // A NULL party-row key means the row is gone. The number then falls back to the document's own
    // key, as in "Vendor ID 12".
    party.exists = !read.isNull(first);
    party.currencyID = read.optionalInt(first + 1);
    party.number =
        party.exists ? read.text(first + 2) : partyName + u" ID " + QString::number(party.id);
    return party;
}

PartyInvoiceHead readPartyInvoiceHead(const store::Query& read, int partyFirst,
                                      const QString& partyName)
{
    // amountsAreNumbers records whether column 2 actually holds a money value.
    return PartyInvoiceHead{readDocumentParty(read, 0, partyFirst, partyName), read.text(1),
                            read.money(2), core::GLPeriod{read.toInt(3), read.toInt(4)},
                            read.holdsMoney(2)};
}

PartyPaymentHead readPartyPaymentHead(const store::Query& read, int partyFirst,
                                      const QString& partyName)
{
    return PartyPaymentHead{readDocumentParty(read, 1, partyFirst, partyName), read.optionalInt(2),
                            read.date(3), core::GLPeriod{read.toInt(4), read.toInt(5)},
                            read.money(6)};
}

} // namespace gl
