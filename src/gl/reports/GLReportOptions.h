#pragma once

// tamsel-cli's report options for the GL list reports: `--sort KEY` and `--filter FIELD=VALUE`
// turned into the queries the windows build from their Sort by menu and filter dialog.

#include "AccountRules.h"
#include "GLHistory.h"
#include "JournalVouchers.h"
#include "LedgerYears.h"

#include <QStringList>

#include <optional>

namespace store {
class Database;
}

namespace gl {

// Sort keys: "account-no" (the default), "name". Filters: "Type=<1..5 or Asset, Liability,
// Revenue, Expense, Ret. Earnings>", "Suspended=yes|no|all".
std::optional<AccountListQuery>
accountListQueryFromOptions(const QString& sort, const QStringList& filters, QString* error);

// Sort keys: "period" or "period-desc" (the default), "period-asc", "date" or "date-asc",
// "date-desc", "jv-no", "amount". Filters: "Source=AP|AR|GL", "Posted=yes|no|all".
std::optional<JVListQuery> jvListQueryFromOptions(const QString& sort, const QStringList& filters,
                                                  QString* error);

// The GL totals and budget lists. Sort keys: "account-no" (the default), "name". Filters:
// "GLYear=YYYY", "AccountType=<1..5 or a type's name>" ("Type" too).
std::optional<YearListQuery> yearListQueryFromOptions(const QString& sort,
                                                      const QStringList& filters, QString* error);

// The GL history list. Sort keys: "period" (the default), "account-no", "name", "jv-no",
// "amount", "date-asc", "date-desc". Filters: "GLYear=YYYY", "GLPeriod=1..12",
// "AccountType=<type>", "GLAccount=<account no.>" (looked up in `db`).
std::optional<HistoryListQuery> historyListQueryFromOptions(store::Database& db,
                                                            const QString& sort,
                                                            const QStringList& filters,
                                                            QString* error);

} // namespace gl
