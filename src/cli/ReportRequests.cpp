#include "ReportRequests.h"

#include "APReportOptions.h"
#include "CliCommand.h"
#include "GLReportOptions.h"
#include "PageSetup.h"
#include "TrptAPInvoices.h"
#include "TrptCurrencies.h"
#include "TrptGLAccounts.h"
#include "TrptJournalVouchers.h"
#include "TrptTaxes.h"
#include "TrptVendors.h"
#include "VendorReportOptions.h"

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

// Reports that list every row in one order take no selection.
void requireNoSelection(const ReportRequest& request)
{
    if (!request.sort.isEmpty() || !request.filters.isEmpty())
        throw UsageError(u"The report " + request.name + u" takes no --sort or --filter.");
}

std::unique_ptr<reports::Report> currencies(store::Database& db, const ReportRequest& request)
{
    requireNoSelection(request);
    reference::CurrenciesReportOptions options;
    options.pageSetup = portraitPage();
    return reference::buildCurrenciesReport(db, options);
}

std::unique_ptr<reports::Report> taxes(store::Database& db, const ReportRequest& request)
{
    requireNoSelection(request);
    reference::TaxesReportOptions options;
    options.pageSetup = portraitPage();
    return reference::buildTaxesReport(db, options);
}

std::unique_ptr<reports::Report> vendors(store::Database& db, const ReportRequest& request)
{
    ap::VendorsReportOptions options;
    options.query = queryOf<ap::VendorListQuery>(request, ap::vendorListQueryFromOptions);
    options.pageSetup = portraitPage();
    return ap::buildVendorsReport(db, options);
}

std::unique_ptr<reports::Report> apInvoices(store::Database& db, const ReportRequest& request)
{
    QString error;
    const std::optional<ap::APInvoiceListQuery> query = ap::apInvoiceListQueryFromOptions(
        db, request.sort, filterTexts(request), request.outstanding, &error);
    if (!query)
        throw UsageError(error);
    ap::APInvoicesReportOptions options;
    options.query = *query;
    options.pageSetup = portraitPage();
    return ap::buildAPInvoicesReport(db, options);
}

const std::map<QString, ReportBuilder>& builders()
{
    static const std::map<QString, ReportBuilder> table = {
        {QStringLiteral("ap-invoices"), apInvoices},
        {QStringLiteral("currencies"), currencies},
        {QStringLiteral("gl-accounts"), glAccounts},
        {QStringLiteral("journal-vouchers"), journalVouchers},
        {QStringLiteral("taxes"), taxes},
        {QStringLiteral("vendors"), vendors},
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
