#pragma once

// What the rules of a party (a vendor or a customer) answer alike: a save, a find in the list,
// and the Suspended choice of a list's filter.

#include "Problem.h"

#include <cstddef>
#include <optional>

namespace reference {

// Which parties a list shows by their Suspended mark.
enum class PartySuspended { All, Yes, No };

template <typename Party> struct PartySave {
    std::optional<core::Problem> problem;
    Party saved;
};

struct PartyFind {
    std::optional<size_t> row; // in the list's rows
    std::optional<core::Problem> problem;
};

} // namespace reference
