#pragma once

// The Web Page of a vendor or a customer: what the box stores of what was typed, and the length
// its field holds.

#include "Problem.h"

#include <QString>

#include <optional>

namespace reference {

struct WebPageEntry {
    QString stored; // empty: stored as null
    std::optional<core::Problem> problem;
};
// What the Web Page box stores: a leading "http://" dropped; a longer text than the field holds
// is refused, never cut.
WebPageEntry webPageEntry(const QString& typed);

// Refused when the stored page is longer than its field holds.
std::optional<core::Problem> webPageRefusal(const QString& webPage);

} // namespace reference
