#pragma once

// The find dialog of a document list searches the rows the list shows: by party (vendor or
// customer) and document number, either one, or neither. The first matching row wins; when none
// matches, the message says which of the two it looked for.

#include "Problem.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace core {

struct DocumentFind {
    std::optional<size_t> row; // in the list's rows
    std::optional<Problem> problem;
};

struct DocumentFindTexts {
    // "Invoice '<no>' not found for '<name>'"
    std::function<QString(const QString& number, const QString& partyName)> notFoundForParty;
    // "Invoice '<no>' not found"
    std::function<QString(const QString& number)> notFound;
    // "No invoices found for '<name>'"
    std::function<QString(const QString& partyName)> noneForParty;
    QString numberField; // focused when the number was not found
    QString partyField;  // focused when the party has no document
};

// partyOf(row) -> qint64; hasNumber(row, number) -> bool, number as typed less its blanks.
template <class Row, class PartyOf, class HasNumber>
DocumentFind findDocument(const std::vector<Row>& rows, std::optional<qint64> partyID,
                          const QString& partyName, const QString& typedNumber, PartyOf partyOf,
                          HasNumber hasNumber, const DocumentFindTexts& texts)
{
    const QString number = typedNumber.trimmed();
    if (!partyID && number.isEmpty())
        return {};
    for (size_t i = 0; i < rows.size(); ++i) {
        if ((!partyID || partyOf(rows[i]) == *partyID) &&
            (number.isEmpty() || hasNumber(rows[i], number)))
            return {i, std::nullopt};
    }
    if (partyID && !number.isEmpty())
        return {std::nullopt,
                Problem{texts.notFoundForParty(number, partyName), texts.numberField}};
    if (!number.isEmpty())
        return {std::nullopt, Problem{texts.notFound(number), texts.numberField}};
    return {std::nullopt, Problem{texts.noneForParty(partyName), texts.partyField}};
}

} // namespace core
