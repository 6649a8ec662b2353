#pragma once

// Keeps the first problem met while a parser reads on through nested readers that each return
// nullopt when they refuse.

#include "MarkupNode.h"
#include "StatementParse.h"

#include <optional>
#include <utility>
#include <vector>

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

// A statement read from each node by `read(node, FirstProblem&)` (an optional statement), the
// file refused at the first that does not read; then the balances checked.
template <typename Read>
StatementParse statementsOf(const std::vector<const MarkupNode*>& nodes, Read read)
{
    std::vector<Statement> statements;
    FirstProblem reading;
    for (const MarkupNode* node : nodes) {
        std::optional<Statement> statement = read(*node, reading);
        if (!statement)
            return StatementParse::refused(std::move(*reading.problem));
        statements.push_back(std::move(*statement));
    }
    return checkedStatements(std::move(statements));
}

} // namespace bank
