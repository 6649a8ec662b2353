#pragma once

// What reading a statement file gives: its statements, or the problem that refuses the file,
// naming the file line where the problem lies. A refused file gives no statements.

#include "Statement.h"

#include <QString>

#include <optional>
#include <vector>

namespace bank {

struct StatementProblem {
    std::optional<int> line; // the file line, counted from 1; none for the file as a whole
    QString message;         // the whole text to show, "Line 12: ..." where a line is named

    bool operator==(const StatementProblem&) const = default;
};

struct StatementParse {
    std::vector<Statement> statements;
    std::optional<StatementProblem> problem;

    static StatementParse refused(StatementProblem problem);
};

// A problem at a line of the file: "Line <line>: <what>".
StatementProblem problemAt(int line, const QString& what);

// When the statement states both balances, its lines must take the opening balance to the closing
// one; the problem names the line of the closing balance and the difference.
std::optional<StatementProblem> balanceProblem(const Statement& statement);

// The statements, or the first balance problem among them: what every parser returns.
StatementParse checkedStatements(std::vector<Statement> statements);

} // namespace bank
