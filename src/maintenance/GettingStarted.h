#pragma once

// The getting-started wizard without its window: the checks of its pages, and the finish that
// writes the company, its home currency, main bank, optional sales tax, a house salesman, a
// customer type, a sample chart of accounts linked to them and a balance sheet and income
// statement over that chart, all in one transaction.

#include "FinancialStatements.h"
#include "GLAccounts.h"
#include "Problem.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace maintenance {

struct GettingStartedEntry {
    // Company page
    QString companyName;
    int fiscalYear = 0;
    QString addressLine1;
    QString addressLine2;
    QString addressLine3;
    // Bank page
    QString currencyName = QStringLiteral("US Dollars");
    QString bankName;
    // Tax page: both empty for no tax
    QString taxName;
    double rate = 0;
};

// The entry as the wizard opens: the fiscal year is the current calendar year.
GettingStartedEntry newGettingStartedEntry(const QDate& today);

// Each page's checks, first failure first, with the field to focus.
std::optional<core::Problem> checkCompanyPage(const GettingStartedEntry& entry);
std::optional<core::Problem> checkBankPage(const GettingStartedEntry& entry);
std::optional<core::Problem> checkTaxPage(const GettingStartedEntry& entry);

// The 43 accounts of the sample chart, identifiers 1..43 in this order; the first one carries
// the bank's name.
QList<gl::GLAccountRow> sampleChartOfAccounts(const QString& bankName);

// The balance sheet and the income statement every new company starts with (the sample company
// too). Their ranges cover every account of the sample chart; credits (revenue, liabilities,
// equity, a profit) print as positive figures.
const std::vector<gl::StatementLayout>& sampleStatementLayouts();

// Checks every page again, then writes everything in one transaction. The data must hold no
// company, accounts or reference rows yet (a clash throws StoreError and nothing is written).
std::optional<core::Problem> finishGettingStarted(store::Database& db,
                                                  const GettingStartedEntry& entry);

} // namespace maintenance
