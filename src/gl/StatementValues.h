#pragma once

// A statement evaluated for one period: each line's heading and type and the amounts of the
// columns its column format shows. A detail line adds each account of its ranges once; a total
// adds each account of its member lines once, at full precision, never from printed values.
// Amounts carry their ledger sign (debits positive) unless the line reverses it.

#include "FinancialStatements.h"
#include "GLPeriod.h"
#include "Money.h"

#include <array>
#include <optional>

namespace gl {

struct StatementValueLine {
    QString lineHeading;
    QString lineType;
    // The format's columns; a heading line has none.
    std::vector<core::Money> amounts;
};

struct StatementValues {
    Statement statement;
    QStringList captions; // the headings of the columns the format uses
    std::vector<StatementValueLine> lines;
};

// The captions of a column format's columns, left to right; empty for an unknown format.
QStringList statementCaptions(const QString& columnFormat);

StatementValues evaluateStatement(store::Database& db, const Statement& statement,
                                  core::GLPeriod period);

} // namespace gl
