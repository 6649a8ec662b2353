#include "SampleCompany.h"

#include "CompanyRecord.h"
#include "GLAccounts.h"
#include "GettingStarted.h"
#include "JournalVouchers.h"

#include <QLocale>

namespace maintenance {

namespace {

struct SampleLine {
    const char* account;
    qint64 cents; // a debit is positive
};

struct SampleVoucher {
    int month;
    int day;
    const char* description;
    std::vector<SampleLine> lines;
};

// A few typed vouchers of the sample's fiscal year, left unposted for the user to post.
const std::vector<SampleVoucher>& sampleVouchers()
{
    static const std::vector<SampleVoucher> vouchers = {
        {1, 2, "Owner's investment", {{"1006", 2500000}, {"3110", -2500000}}},
        {1, 31, "Office supplies for January", {{"5111", 24550}, {"1006", -24550}}},
        {2, 1, "Rent for February", {{"6000", 180000}, {"1006", -180000}}},
        {2, 28, "Telephone and courier", {{"5113", 8925}, {"5112", 3150}, {"1006", -12075}}},
    };
    return vouchers;
}

std::optional<core::Problem> addSampleVouchers(store::Database& db, const QDate& today)
{
    const std::optional<company::Company> company = company::readCompany(db);
    if (!company)
        return core::Problem{QStringLiteral("The sample company was not written."), QString()};
    for (const SampleVoucher& sample : sampleVouchers()) {
        gl::JournalVoucher voucher = gl::newJournalVoucher(db, *company, today);
        voucher.header.glYear = company->fiscalYear;
        voucher.header.glPeriod = sample.month;
        voucher.header.transDate = QDate(company->fiscalYear, sample.month, sample.day);
        voucher.header.transDescription = QString::fromLatin1(sample.description);
        for (const SampleLine& line : sample.lines) {
            const auto account = gl::findAccountByNumber(db, QString::fromLatin1(line.account));
            if (!account)
                return core::Problem{u"GL Account '" + QString::fromLatin1(line.account) +
                                         u"' not found",
                                     QString()};
            voucher.lines.push_back(
                {0, account->glAccountID, core::Money::fromTenThousandths(line.cents * 100)});
        }
        const gl::JVSave saved =
            gl::saveJournalVoucher(db, *company, voucher, std::nullopt, QLocale::c());
        if (saved.problem)
            return saved.problem;
        if (saved.warning)
            return core::Problem{saved.warning->message, saved.warning->field};
    }
    return std::nullopt;
}

} // namespace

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
    if (auto problem = finishGettingStarted(db, entry))
        return problem;
    return addSampleVouchers(db, today);
}

} // namespace maintenance
