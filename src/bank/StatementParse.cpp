/*
 * Builds the results that parsers return. A refused parse carries only a problem.
 * checkedStatements accepts the statements only when there is at least one and every statement's
 * stated balances agree with its lines.
 */
#include "StatementParse.h"

#include "BankMessages.h"

namespace bank {

StatementParse StatementParse::refused(StatementProblem problem)
{
    StatementParse parse;
    parse.problem = std::move(problem);
    return parse;
}

StatementProblem problemAt(int line, const QString& what)
{
    return {line, messages::atLine(line, what)};
}

std::optional<StatementProblem> balanceProblem(const Statement& statement)
{
    // A statement missing either balance is not checked. For example, opening 100.00 with lines
    // +20.00 and -5.00 reaches 115.00; against a closing 120.00 this gives a problem at the
    // closing balance's line.
    if (!statement.openingBalance || !statement.closingBalance)
        return std::nullopt;
    const core::Money reached = *statement.openingBalance + statement.linesTotal();
    if (reached == *statement.closingBalance)
        return std::nullopt;
    const QString what =
        messages::linesDoNotAddUp(*statement.openingBalance, reached, *statement.closingBalance);
    if (statement.closingBalanceLine)
        return problemAt(*statement.closingBalanceLine, what);
    return StatementProblem{std::nullopt, what};
}

StatementParse checkedStatements(std::vector<Statement> statements)
{
    if (statements.empty())
        return StatementParse::refused({std::nullopt, messages::NoStatement});
    // The check stops at the first failing statement; later statements are not examined.
    for (const Statement& statement : statements) {
        if (std::optional<StatementProblem> problem = balanceProblem(statement))
            return StatementParse::refused(std::move(*problem));
    }
    StatementParse parse;
    parse.statements = std::move(statements);
    return parse;
}

} // namespace bank
