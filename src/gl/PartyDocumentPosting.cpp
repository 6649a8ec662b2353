#include "PartyDocumentPosting.h"

#include "Query.h"

namespace gl {

DocumentParty readDocumentParty(const store::Query& read, int idColumn, int first,
                                const QString& partyName)
{
    DocumentParty party;
    party.id = read.integer(idColumn);
    party.exists = !read.isNull(first);
    party.currencyID = read.optionalInt(first + 1);
    party.number =
        party.exists ? read.text(first + 2) : partyName + u" ID " + QString::number(party.id);
    return party;
}

} // namespace gl
