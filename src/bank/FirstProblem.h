#pragma once

// Keeps the first problem met while a parser reads on through nested readers that each return
// nullopt when they refuse.

#include "StatementParse.h"

#include <optional>

namespace bank {

struct FirstProblem {
    std::optional<StatementProblem> problem;

    template <typename T> std::optional<T> refuse(StatementProblem p)
    {
        if (!problem)
            problem = std::move(p);
        return std::nullopt;
    }
};

} // namespace bank
