#pragma once

// tamsel-cli's report options for the GL list reports: `--sort KEY` and `--filter FIELD=VALUE`
// turned into the queries the windows build from their Sort by menu and filter dialog.

#include "AccountRules.h"
#include "JournalVouchers.h"

#include <QStringList>

#include <optional>

namespace gl {

// Sort keys: "account-no" (the default), "name". Filters: "Type=<1..5 or Asset, Liability,
// Revenue, Expense, Ret. Earnings>", "Suspended=yes|no|all".
std::optional<AccountListQuery>
accountListQueryFromOptions(const QString& sort, const QStringList& filters, QString* error);

// Sort keys: "period" or "period-desc" (the default), "period-asc", "date" or "date-asc",
// "date-desc", "jv-no", "amount". Filters: "Source=AP|AR|GL", "Posted=yes|no|all".
std::optional<JVListQuery> jvListQueryFromOptions(const QString& sort, const QStringList& filters,
                                                  QString* error);

} // namespace gl
