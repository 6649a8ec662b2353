#pragma once

// What the command-line options of the vendor and customer list reports read alike: the sort
// (by name, or by number as "vendor-no"/"customer-no"), the Suspended filter and a filter that
// names a look-up row by its identifier. Each sets `error` (when given) on a refusal.

#include "PartyResults.h"

#include <QString>

#include <optional>

namespace reference {

// True for the sort by number, false for the sort by name (also when `sort` is empty).
std::optional<bool> sortsByNumber(const QString& sort, const QString& numberSort, QString* error);

// A yes/no/all filter: yes/true, no/false or all, in any case ("Suspended must be yes, no or
// all, not 'x'").
std::optional<PartySuspended> yesNoAllOf(const QString& value, const QString& field,
                                         QString* error);
// The same as a filter's own Yes, No and All (PostedFilter).
template <typename Choice>
std::optional<Choice> yesNoAllOf(const QString& value, const QString& field, QString* error)
{
    const std::optional<PartySuspended> choice = yesNoAllOf(value, field, error);
    if (!choice)
        return std::nullopt;
    switch (*choice) {
    case PartySuspended::Yes:
        return Choice::Yes;
    case PartySuspended::No:
        return Choice::No;
    case PartySuspended::All:
        break;
    }
    return Choice::All;
}
// The Suspended filter of a party list.
std::optional<PartySuspended> suspendedFilterOf(const QString& value, QString* error);

// A look-up filter's value: a positive identifier ("Currency must be a CurrencyID, not 'x'").
std::optional<int> lookupIdOf(const QString& value, const QString& name, const QString& idName,
                              QString* error);

// Order::ByNumber or Order::ByName as sortsByNumber() reads `sort`.
template <typename Order>
std::optional<Order> partyOrderOf(const QString& sort, const QString& numberSort, QString* error)
{
    const std::optional<bool> byNumber = sortsByNumber(sort, numberSort, error);
    if (!byNumber)
        return std::nullopt;
    return *byNumber ? Order::ByNumber : Order::ByName;
}

} // namespace reference
