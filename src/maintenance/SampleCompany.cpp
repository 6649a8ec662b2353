#include "SampleCompany.h"

#include "GettingStarted.h"

namespace maintenance {

bool isSampleCompany(const QString& companyName)
{
    return companyName == SampleCompanyName;
}

std::optional<core::Problem> createSampleCompany(store::Database& db, const QDate& today)
{
    GettingStartedEntry entry = newGettingStartedEntry(today);
    entry.companyName = SampleCompanyName;
    entry.addressLine1 = QStringLiteral("100 Main Street");
    entry.addressLine2 = QStringLiteral("Springfield");
    entry.bankName = QStringLiteral("Sample Bank");
    entry.taxName = QStringLiteral("Sales Tax");
    entry.rate = 7;
    return finishGettingStarted(db, entry);
}

} // namespace maintenance
