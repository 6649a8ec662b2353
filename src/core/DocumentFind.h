#pragma once

// The find of the document lists (invoices, cheques, payments) among the rows a list shows: the
// party and the document number, either one, or neither. Each list names the miss in its own
// words.

#include <QString>

#include <optional>
#include <vector>

namespace core {

struct DocumentFind {
    enum class Miss {
        None,
        NumberOfParty, // both given, no row of the party has the number
        Number,        // only the number given, no row has it
        Party,         // only the party given, it has no row
    };
    std::optional<size_t> row; // in the list's rows
    Miss miss = Miss::None;
};

// The first row matching what is given; nothing given finds nothing and misses nothing.
template <typename Row, typename PartyOf, typename NumberOf>
DocumentFind findDocument(const std::vector<Row>& rows, std::optional<qint64> partyID,
                          const QString& number, PartyOf partyOf, NumberOf numberOf)
{
    const QString wanted = number.trimmed();
    if (!partyID && wanted.isEmpty())
        return {};
    for (size_t i = 0; i < rows.size(); ++i) {
        if ((!partyID || partyOf(rows[i]) == *partyID) &&
            (wanted.isEmpty() || numberOf(rows[i]) == wanted))
            return {i, DocumentFind::Miss::None};
    }
    if (partyID && !wanted.isEmpty())
        return {std::nullopt, DocumentFind::Miss::NumberOfParty};
    if (!wanted.isEmpty())
        return {std::nullopt, DocumentFind::Miss::Number};
    return {std::nullopt, DocumentFind::Miss::Party};
}

} // namespace core
