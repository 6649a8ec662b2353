#include "ReportRequests.h"

#include "CliCommand.h"
#include "GLReportOptions.h"
#include "PageSetup.h"
#include "TrptGLAccounts.h"
#include "TrptJournalVouchers.h"

#include <map>

namespace cli {

namespace {

// tamsel-cli knows no printer: portrait reports go on the paper used without one.
reports::PageSetup portraitPage()
{
    return reports::PageSetup::choose(false, QPageLayout::Portrait, std::nullopt);
}

QStringList filterTexts(const ReportRequest& request)
{
    QStringList filters;
    for (const auto& [field, value] : request.filters)
        filters << field + u'=' + value;
    return filters;
}

// A request's sort and filters as the report's own query; wrong ones are wrong usage.
template <typename Query, typename Parse> Query queryOf(const ReportRequest& request, Parse parse)
{
    QString error;
    const std::optional<Query> query = parse(request.sort, filterTexts(request), &error);
    if (!query)
        throw UsageError(error);
    return *query;
}

std::unique_ptr<reports::Report> glAccounts(store::Database& db, const ReportRequest& request)
{
    gl::GLAccountsReportOptions options;
    options.query = queryOf<gl::AccountListQuery>(request, gl::accountListQueryFromOptions);
    options.pageSetup = portraitPage();
    return gl::buildGLAccountsReport(db, options);
}

std::unique_ptr<reports::Report> journalVouchers(store::Database& db, const ReportRequest& request)
{
    gl::JournalVouchersReportOptions options;
    options.query = queryOf<gl::JVListQuery>(request, gl::jvListQueryFromOptions);
    options.pageSetup = portraitPage();
    return gl::buildJournalVouchersReport(db, options);
}

const std::map<QString, ReportBuilder>& builders()
{
    static const std::map<QString, ReportBuilder> table = {
        {QStringLiteral("gl-accounts"), glAccounts},
        {QStringLiteral("journal-vouchers"), journalVouchers},
    };
    return table;
}

} // namespace

const ReportBuilder* findReportBuilder(const QString& name)
{
    const auto found = builders().find(name);
    return found == builders().end() ? nullptr : &found->second;
}

QStringList reportNames()
{
    QStringList names;
    for (const auto& entry : builders())
        names << entry.first;
    return names;
}

} // namespace cli
