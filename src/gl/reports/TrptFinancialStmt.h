#pragma once

// A financial statement as printed: its title, the company and the period, then each line in
// its place with the columns of its format. Headings print bold and least indented, details
// most, totals between them with a rule above each amount. With a chart, its total lines for
// each period of the year stand as bars above the table.

#include "ListReport.h"
#include "StatementValues.h"
#include "TrptTrialBalance.h"

#include <memory>

namespace store {
class Database;
}

namespace gl {

class TrptFinancialStmt : public reports::ListReport {
public:
    TrptFinancialStmt(const reports::PageSetup& pageSetup, const QString& companyName,
                      core::GLPeriod period, const StatementValues& values);
};

// The statement's total lines, each computed for every period of `year`: a series per total line
// (its first column: the period's own figure), a category per period ("01/2026").
reports::ChartData statementTotalsByPeriod(store::Database& db, const Statement& statement,
                                           int year);

std::unique_ptr<TrptFinancialStmt> buildFinancialStmtReport(store::Database& db,
                                                            const Statement& statement,
                                                            const PeriodReportOptions& options);

} // namespace gl
