#pragma once

// The demonstration company a new installation can start with: "Sample Data", made as the
// getting-started wizard makes a company. The welcome window offers to delete it.

#include "Problem.h"

#include <QDate>
#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace maintenance {

// The name that marks the demonstration company: the welcome window is shown for it.
inline const QString SampleCompanyName = QStringLiteral("Sample Data");

bool isSampleCompany(const QString& companyName);

// On empty books; the fiscal year is `today`'s calendar year. A few typed journal vouchers of
// that year, a second currency (Euros, with a rate) and three vendors with unposted invoices in
// both currencies are left for the user to post.
std::optional<core::Problem> createSampleCompany(store::Database& db, const QDate& today);

} // namespace maintenance
