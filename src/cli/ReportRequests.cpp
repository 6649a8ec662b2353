/*
 * Turns a parsed command-line ReportRequest into a built report. A static table maps each report
 * name to a builder function and the ReportOption flags that report accepts. findReport looks a
 * name up, requireOptionsTaken rejects any given option the report's flags don't cover, and the
 * builder converts the request's sort, filters, period, dates and names into that report's options
 * struct, throwing UsageError for anything it cannot resolve. Helpers are shared so related
 * reports read the same flags the same way: the AR and AP aged reports check the minimums alike,
 * and the GL period reports all need --period. periodOfOption parses the --period text.
 */
#include "ReportRequests.h"

#include "APReportOptions.h"
#include "AgedDocuments.h"
#include "BookEntries.h"
#include "CliCommand.h"
#include "CompanyRecord.h"
#include "FinancialStatements.h"
#include "GLPeriodRule.h"
#include "GLReportOptions.h"
#include "PageSetup.h"
#include "Query.h"
#include "TrptAPCheques.h"
#include "TrptAPInvoices.h"
#include "TrptBankReconciliation.h"
#include "TrptBanks.h"
#include "TrptCurrencies.h"
#include "TrptFinancialStmt.h"
#include "TrptGLAccounts.h"
#include "TrptGeneralLedger.h"
#include "TrptJournalVouchers.h"
#include "TrptPayables.h"
#include "TrptTaxes.h"
#include "TrptTrialBalance.h"
#include "TrptVendors.h"
#include "VendorReportOptions.h"
// Accounts receivable
#include "ARPaymentMessages.h"
#include "CurrencyRules.h"
#include "CustomerReportOptions.h"
#include "Customers.h"
#include "TrptARInvoices.h"
#include "TrptARPayments.h"
#include "TrptCustomers.h"
#include "TrptReceivables.h"
// Customer types, salesmen, item types and items
#include "TrptCustomerTypes.h"
#include "TrptItems.h"
// GL totals, budget and history
#include "TrptGLHistory.h"
#include "TrptGLTotals.h"
// Employees, task types and jobs
#include "TrptEmployees.h"
#include "TrptJobs.h"
#include "TrptTaskTypes.h"
// Time sheets and the time reports
#include "TimeReportOptions.h"
#include "TrptTimeSheets.h"

#include <QRegularExpression>

#include <map>

namespace cli {

namespace {

// Flattens the request's filters into "field=value" texts in the container's iteration order, the
// form every list-query parser below takes; a filter with field Code and value X1 becomes
// "Code=X1".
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
    // The parser reports failure by returning an empty optional and filling error, so the message
    // it wrote becomes the UsageError text unchanged.
    QString error;
    const std::optional<Query> query = parse(request.sort, filterTexts(request), &error);
    if (!query)
        throw UsageError(error);
    return *query;
}

// The chart-of-accounts list needs only the parsed sort and filters plus the paper; no period or
// date applies.
std::unique_ptr<reports::Report> glAccounts(store::Database& db, const ReportRequest& request)
{
    gl::GLAccountsReportOptions options;
    options.query = queryOf<gl::AccountListQuery>(request, gl::accountListQueryFromOptions);
    options.pageSetup = request.pageSetup;
    return gl::buildGLAccountsReport(db, options);
}

// Shared by the built and streamed journal voucher reports, so both apply the same sort, filters
// and page setup.
gl::JournalVouchersReportOptions journalVouchersOptions(const ReportRequest& request)
{
    gl::JournalVouchersReportOptions options;
    options.query = queryOf<gl::JVListQuery>(request, gl::jvListQueryFromOptions);
    options.pageSetup = request.pageSetup;
    return options;
}

std::unique_ptr<reports::Report> journalVouchers(store::Database& db, const ReportRequest& request)
{
    return gl::buildJournalVouchersReport(db, journalVouchersOptions(request));
}

// The streamed variant, registered as the third member of the journal-vouchers table entry.
std::unique_ptr<reports::Report> streamedJournalVouchers(store::Database& db,
                                                         const ReportRequest& request)
{
    return gl::streamJournalVouchersReport(db, journalVouchersOptions(request));
}

// Currencies, banks and taxes take no selection at all; only the page setup passes through, which
// is why their table entries take no options.
std::unique_ptr<reports::Report> currencies(store::Database& db, const ReportRequest& request)
{
    reference::CurrenciesReportOptions options;
    options.pageSetup = request.pageSetup;
    return reference::buildCurrenciesReport(db, options);
}

std::unique_ptr<reports::Report> banks(store::Database& db, const ReportRequest& request)
{
    reference::BanksReportOptions options;
    options.pageSetup = request.pageSetup;
    return reference::buildBanksReport(db, options);
}

std::unique_ptr<reports::Report> taxes(store::Database& db, const ReportRequest& request)
{
    reference::TaxesReportOptions options;
    options.pageSetup = request.pageSetup;
    return reference::buildTaxesReport(db, options);
}

std::unique_ptr<reports::Report> vendors(store::Database& db, const ReportRequest& request)
{
    ap::VendorsReportOptions options;
    options.query = queryOf<ap::VendorListQuery>(request, ap::vendorListQueryFromOptions);
    options.pageSetup = request.pageSetup;
    return ap::buildVendorsReport(db, options);
}

// Unlike queryOf, this parser also needs the database and the --outstanding flag, so it is called
// directly with the same error handling.
std::unique_ptr<reports::Report> apInvoices(store::Database& db, const ReportRequest& request)
{
    QString error;
    const std::optional<ap::APInvoiceListQuery> query = ap::apInvoiceListQueryFromOptions(
        db, request.sort, filterTexts(request), request.outstanding, &error);
    if (!query)
        throw UsageError(error);
    ap::APInvoicesReportOptions options;
    options.query = *query;
    options.pageSetup = request.pageSetup;
    return ap::buildAPInvoicesReport(db, options);
}

// The GL period reports: one period, which they cannot do without.
gl::PeriodReportOptions periodReportOptions(const ReportRequest& request)
{
    // Fails before any other option is read, so a period report without --period stops here
    // whatever else was given; the message names the requested report.
    if (!request.period)
        throw UsageError(u"The report " + request.name + u" needs --period YYYY-PP.");
    gl::PeriodReportOptions options;
    options.period = *request.period;
    options.pageSetup = request.pageSetup;
    options.chart = request.chart;
    return options;
}

// The trial balance and general ledger differ only in their builder; both get the period, paper
// and chart flag from periodReportOptions.
std::unique_ptr<reports::Report> trialBalance(store::Database& db, const ReportRequest& request)
{
    return gl::buildTrialBalanceReport(db, periodReportOptions(request));
}

std::unique_ptr<reports::Report> generalLedger(store::Database& db, const ReportRequest& request)
{
    return gl::buildGeneralLedgerReport(db, periodReportOptions(request));
}

std::unique_ptr<reports::Report> statement(store::Database& db, const ReportRequest& request)
{
    // The title is checked for emptiness before the database lookup, and the lookup happens before
    // periodReportOptions, so a missing title is reported ahead of a missing period.
    if (request.statement.isEmpty())
        throw UsageError(QStringLiteral("The report statement needs --statement TITLE."));
    const std::optional<gl::Statement> found = gl::findStatementByTitle(db, request.statement);
    if (!found)
        throw UsageError(u"There is no financial statement called " + request.statement + u'.');
    return gl::buildFinancialStmtReport(db, *found, periodReportOptions(request));
}

// Accounts receivable
std::unique_ptr<reports::Report> customers(store::Database& db, const ReportRequest& request)
{
    // Same pattern as the vendor list: parse sort and filters into the customer query, then add
    // the paper.
    ar::CustomersReportOptions options;
    options.query = queryOf<ar::CustomerListQuery>(request, ar::customerListQueryFromOptions);
    options.pageSetup = request.pageSetup;
    return ar::buildCustomersReport(db, options);
}

std::unique_ptr<reports::Report> arInvoices(store::Database& db, const ReportRequest& request)
{
    QString error;
    // The AR invoice and payment parsers take no database, unlike their AP counterparts, but
    // report errors the same way.
    const std::optional<ar::ARInvoiceListQuery> query = ar::arInvoiceListQueryFromOptions(
        request.sort, filterTexts(request), request.outstanding, &error);
    if (!query)
        throw UsageError(error);
    ar::ARInvoicesReportOptions options;
    options.query = *query;
    options.pageSetup = request.pageSetup;
    return ar::buildARInvoicesReport(db, options);
}

std::unique_ptr<reports::Report> arPayments(store::Database& db, const ReportRequest& request)
{
    QString error;
    const std::optional<ar::ARPaymentListQuery> query = ar::arPaymentListQueryFromOptions(
        request.sort, filterTexts(request), request.outstanding, &error);
    if (!query)
        throw UsageError(error);
    ar::ARPaymentsReportOptions options;
    options.query = *query;
    options.pageSetup = request.pageSetup;
    return ar::buildARPaymentsReport(db, options);
}

// The AR reports' selection: a currency by name, a customer by number, the as-of date (today
// without one) and the minimums, checked as the AR reports window checks them.
ar::ReceivablesReportOptions receivablesOptions(store::Database& db, const ReportRequest& request)
{
    // Builds the selection shared by every AR aged report, and by aged-payables for its minimums.
    // --as-of falls back to today's date at the moment of the call.
    ar::ReceivablesReportOptions options;
    options.pageSetup = request.pageSetup;
    ar::ReceivablesSelection& selection = options.selection;
    selection.asOf = request.asOf.value_or(QDate::currentDate());
    // Only the exact text "due-date" counts by due date; any other --by text, including none,
    // leaves this false.
    selection.byDueDate = request.by == u"due-date";
    selection.postedOnly = request.postedOnly;
    // The history start is --from, and only when --history is given; requireOptionsTaken
    // separately requires --from whenever --history is present.
    if (request.history)
        options.historyFrom = request.from;
    if (!request.currency.isEmpty()) {
        // The currency name is compared case-insensitively against every listed currency without
        // stopping, so if several names match, the last one listed wins.
        for (const reference::CurrencyRow& currency : reference::listCurrencies(db)) {
            if (currency.currencyName.compare(request.currency, Qt::CaseInsensitive) == 0)
                selection.currencyID = currency.currencyID;
        }
        // currencyID stays unset when no name matched, which is what turns an unknown currency
        // into a usage error.
        if (!selection.currencyID)
            throw UsageError(u"There is no currency called " + request.currency + u'.');
    }
    if (!request.customer.isEmpty()) {
        const std::optional<ar::Customer> customer = ar::customerByNumber(db, request.customer);
        if (!customer)
            throw UsageError(u"Customer no. '" + request.customer + u"' not found");
        selection.customerID = customer->customerID;
    }
    if (!request.minOwing.isEmpty()) {
        // An amount as the CSV writes one; a double would also read "nan", which every
        // comparison lets through, and "inf" or "1e3".
        const std::optional<core::Money> owing =
            core::Money::fromText(request.minOwing, QLocale::c());
        // Negative amounts and amounts above 100000 times Money::kScale ten-thousandths are
        // rejected with the same message the AR reports window shows.
        if (!owing || *owing < core::Money() ||
            *owing > core::Money::fromTenThousandths(100000LL * core::Money::kScale))
            throw UsageError(ar::messages::MinOwingBetween);
        selection.minOwing = *owing;
    }
    if (!request.minDays.isEmpty()) {
        bool ok = false;
        // toInt fails on non-numeric text; with the range check, "30" is accepted while "abc",
        // "-1" or "101" throw, so the accepted range is 0 to 100 inclusive.
        selection.minDaysOld = request.minDays.toInt(&ok);
        if (!ok || selection.minDaysOld < 0 || selection.minDaysOld > 100)
            throw UsageError(ar::messages::MinDaysOldBetween);
    }
    return options;
}

// --period: as of the period's end, counting the documents whose voucher is posted by then.
ar::ReceivablesReportOptions agedReceivablesOptions(store::Database& db,
                                                    const ReportRequest& request)
{
    // A given --period replaces the as-of date with the period's end and also records the period,
    // so posting is judged as of that period. requireOptionsTaken refuses --as-of together with
    // --period for these reports.
    ar::ReceivablesReportOptions options = receivablesOptions(db, request);
    if (request.period) {
        options.selection.asOfPeriod = request.period;
        options.selection.asOf = reference::periodEndDate(*request.period);
    }
    return options;
}

std::unique_ptr<reports::Report> agedTrialBalance(store::Database& db, const ReportRequest& request)
{
    ar::ReceivablesReportOptions options = agedReceivablesOptions(db, request);
    // Only the aged trial balance copies the chart flag; the statements report takes no Chart
    // option.
    options.chart = request.chart;
    return ar::buildAgedTrialBalanceReport(db, options);
}

std::unique_ptr<reports::Report> arStatements(store::Database& db, const ReportRequest& request)
{
    return ar::buildARStatementsReport(db, agedReceivablesOptions(db, request));
}

std::unique_ptr<reports::Report> arHistory(store::Database& db, const ReportRequest& request)
{
    // The history report starts from the plain receivables options, not the aged ones, so --period
    // here chooses the period to report rather than moving the as-of date.
    ar::ReceivablesReportOptions options = receivablesOptions(db, request);
    // Without --period, the period the AR reports window starts on: the company's default.
    options.period = request.period.value_or(company::defaultPeriod(
        company::readCompany(db).value_or(company::Company{}), QDate::currentDate()));
    return ar::buildARHistoryReport(db, options);
}

// Customer types, salesmen, item types and items
std::unique_ptr<reports::Report> customerTypes(store::Database& db, const ReportRequest& request)
{
    // Customer types and salesmen share one options type and differ only in the builder called.
    reference::ClassificationReportOptions options;
    options.pageSetup = request.pageSetup;
    return reference::buildCustomerTypesReport(db, options);
}

std::unique_ptr<reports::Report> salesmen(store::Database& db, const ReportRequest& request)
{
    reference::ClassificationReportOptions options;
    options.pageSetup = request.pageSetup;
    return reference::buildSalesmenReport(db, options);
}

std::unique_ptr<reports::Report> items(store::Database& db, const ReportRequest& request)
{
    reference::ItemsReportOptions options;
    // Items are the only one of these four lists that takes --sort and --filter.
    options.query = queryOf<reference::ItemListQuery>(request, reference::itemListQueryFromOptions);
    options.pageSetup = request.pageSetup;
    return reference::buildItemsReport(db, options);
}

std::unique_ptr<reports::Report> itemTypes(store::Database& db, const ReportRequest& request)
{
    // Item types reuse the items options type but set no query, so any sort or filter would be
    // ignored; the table gives them no options.
    reference::ItemsReportOptions options;
    options.pageSetup = request.pageSetup;
    return reference::buildItemTypesReport(db, options);
}

std::unique_ptr<reports::Report> apCheques(store::Database& db, const ReportRequest& request)
{
    QString error;
    // Same shape as apInvoices: the cheque parser needs the database and the --outstanding flag.
    const std::optional<ap::APChequeListQuery> query = ap::apChequeListQueryFromOptions(
        db, request.sort, filterTexts(request), request.outstanding, &error);
    if (!query)
        throw UsageError(error);
    ap::APChequesReportOptions options;
    options.query = *query;
    options.pageSetup = request.pageSetup;
    return ap::buildAPChequesReport(db, options);
}

// The AP reports take the invoice list's Currency and Vendor filters.
ap::PayablesReportOptions payablesOptions(store::Database& db, const ReportRequest& request)
{
    // The AP invoice parser runs with no sort and outstanding off only to resolve the Currency and
    // Vendor filters. Of its result only the currency and vendor IDs are kept, so other filters
    // the invoice list accepts pass the parse but have no effect here.
    QString error;
    const std::optional<ap::APInvoiceListQuery> query =
        ap::apInvoiceListQueryFromOptions(db, QString(), filterTexts(request), false, &error);
    if (!query)
        throw UsageError(error);
    ap::PayablesReportOptions options;
    options.selection.currencyID = query->currencyID;
    options.selection.vendorID = query->vendorID;
    options.pageSetup = request.pageSetup;
    return options;
}

std::unique_ptr<reports::Report> openPayables(store::Database& db, const ReportRequest& request)
{
    return ap::buildOpenPayablesReport(db, payablesOptions(db, request));
}

std::unique_ptr<reports::Report> agedPayables(store::Database& db, const ReportRequest& request)
{
    // Vendor and currency come from the AP invoice filters first, so a bad filter is reported
    // before any minimum.
    const ap::PayablesReportOptions payables = payablesOptions(db, request);
    // The minimums as the AR reports take them.
    const ar::ReceivablesSelection minimums = receivablesOptions(db, request).selection;
    ap::AgedPayablesSelection selection;
    selection.currencyID = payables.selection.currencyID;
    selection.vendorID = payables.selection.vendorID;
    // With --period the count is as of the period's end; otherwise it uses --as-of or today, no
    // period, and --posted-only. --posted-only therefore has no effect when --period is given.
    selection.count = request.period
                          ? reference::asOfPeriodEnd(*request.period)
                          : reference::AsOfCount{request.asOf.value_or(QDate::currentDate()),
                                                 std::nullopt, request.postedOnly};
    selection.byDueDate = request.by == u"due-date";
    selection.minOwing = minimums.minOwing;
    selection.minDaysOld = minimums.minDaysOld;
    return ap::buildAgedPayablesReport(db, selection, request.pageSetup, QLocale::system(),
                                       request.chart);
}

std::unique_ptr<reports::Report> apHistory(store::Database& db, const ReportRequest& request)
{
    // Same period default as ar-history, applied to the AP options built from the Currency and
    // Vendor filters.
    ap::PayablesReportOptions options = payablesOptions(db, request);
    // Without --period, the period the AP reports window starts on: the company's default.
    options.period = request.period.value_or(company::defaultPeriod(
        company::readCompany(db).value_or(company::Company{}), QDate::currentDate()));
    return ap::buildAPHistoryReport(db, options);
}

// GL totals and budget: landscape lists on the request's paper.
gl::GLTotalsReportOptions yearListOptions(const ReportRequest& request)
{
    // The orientation is forced to landscape after copying the request's page setup, so only the
    // paper itself comes from the request.
    gl::GLTotalsReportOptions options;
    options.query = queryOf<gl::YearListQuery>(request, gl::yearListQueryFromOptions);
    options.pageSetup = request.pageSetup;
    options.pageSetup.orientation = QPageLayout::Landscape;
    return options;
}

std::unique_ptr<reports::Report> glTotals(store::Database& db, const ReportRequest& request)
{
    gl::GLTotalsReportOptions options = yearListOptions(request);
    // An empty --mode keeps the default mode of GLTotalsReportOptions; a given one must parse or
    // the report stops, as "--mode sideways" would.
    if (!request.mode.isEmpty()) {
        const std::optional<gl::TotalsMode> mode = gl::totalsModeFromText(request.mode);
        if (!mode)
            throw UsageError(u"--mode is auto, balance or net-change, not " + request.mode + u'.');
        options.mode = *mode;
    }
    options.chart = request.chart;
    return gl::buildGLTotalsReport(db, options);
}

// The budget report shares the year-list query and landscape layout but takes no mode or chart.
std::unique_ptr<reports::Report> glBudget(store::Database& db, const ReportRequest& request)
{
    return gl::buildGLBudgetReport(db, yearListOptions(request));
}

std::unique_ptr<reports::Report> glHistory(store::Database& db, const ReportRequest& request)
{
    QString error;
    // This parser needs the database and has no --outstanding flag.
    const std::optional<gl::HistoryListQuery> query =
        gl::historyListQueryFromOptions(db, request.sort, filterTexts(request), &error);
    if (!query)
        throw UsageError(error);
    gl::GLHistoryReportOptions options;
    options.query = *query;
    options.pageSetup = request.pageSetup;
    return gl::buildGLHistoryReport(db, options);
}

// Employees, task types and jobs
std::unique_ptr<reports::Report> employees(store::Database& db, const ReportRequest& request)
{
    // Employees and task types share one options type and carry only the paper.
    timebilling::TimeBillingReportOptions options;
    options.pageSetup = request.pageSetup;
    return timebilling::buildEmployeesReport(db, options);
}

std::unique_ptr<reports::Report> taskTypes(store::Database& db, const ReportRequest& request)
{
    timebilling::TimeBillingReportOptions options;
    options.pageSetup = request.pageSetup;
    return timebilling::buildTaskTypesReport(db, options);
}

std::unique_ptr<reports::Report> jobs(store::Database& db, const ReportRequest& request)
{
    timebilling::JobsReportOptions options;
    options.pageSetup = request.pageSetup;
    options.formattedNotes = request.formattedNotes;
    // --outstanding goes straight into the query; sorting is the one choice that is validated
    // here.
    options.query.outstanding = request.outstanding;
    // Only "due-date" changes the sort; an empty --sort or "priority" keeps the query's default
    // sort, and any other text throws.
    if (request.sort == u"due-date")
        options.query.sort = timebilling::JobSort::DueDatePriority;
    else if (!request.sort.isEmpty() && request.sort != u"priority")
        throw UsageError(u"--sort is priority or due-date, not " + request.sort + u'.');
    return timebilling::buildJobsReport(db, options);
}

// Time sheets and the time reports
std::unique_ptr<reports::Report> timeSheets(store::Database& db, const ReportRequest& request)
{
    QString error;
    // This parser returns the whole options struct rather than a query, so the page setup is
    // filled in afterwards on the returned value.
    std::optional<timebilling::TimeSheetsReportOptions> options =
        timebilling::timeSheetsOptionsFromText(request.sort, filterTexts(request),
                                               request.outstanding, &error);
    if (!options)
        throw UsageError(error);
    options->pageSetup = request.pageSetup;
    return timebilling::buildTimeSheetsReport(db, *options);
}

// The time reports dialog's choices from the command line: the dates (the dialog's defaults
// without them), an employee by ID or a customer by number.
timebilling::TimeReportOptions timeReportOptions(store::Database& db, const ReportRequest& request,
                                                 timebilling::TimeReportKind kind)
{
    // Checks run before any lookup: --currency is refused by every time report, --customer by the
    // employee reports and --employee by the others.
    if (!request.currency.isEmpty())
        throw UsageError(u"The report " + request.name + u" takes no --currency.");
    const bool byEmployee = kind == timebilling::TimeReportKind::EmployeeSummary ||
                            kind == timebilling::TimeReportKind::EmployeeDetail;
    if (byEmployee && !request.customer.isEmpty())
        throw UsageError(u"The report " + request.name + u" takes no --customer.");
    if (!byEmployee && !request.employee.isEmpty())
        throw UsageError(u"The report " + request.name + u" takes no --employee.");
    timebilling::TimeReportOptions options;
    options.kind = kind;
    const QDate today = QDate::currentDate();
    // Without --from the range starts on the 1st of the current month; without --to it ends today.
    // On the 17th of a month, for example, it covers the 1st to the 17th.
    options.selection.from = request.from.value_or(QDate(today.year(), today.month(), 1));
    options.selection.to = request.to.value_or(today);
    options.locale = QLocale::system();
    if (!request.employee.isEmpty()) {
        bool ok = false;
        // A non-numeric ID makes ok false, so the name lookup is skipped and the same "not found"
        // error is thrown as for an unknown employee.
        const qint64 employeeID = request.employee.toLongLong(&ok);
        options.selection.employeeID = employeeID;
        const std::optional<QString> name =
            ok ? timebilling::employeeNameOf(db, employeeID) : std::nullopt;
        if (!name)
            throw UsageError(u"Employee '" + request.employee + u"' not found");
        options.employeeName = *name;
    }
    if (!request.customer.isEmpty()) {
        // The customer's name is kept alongside its ID for the report to show.
        const std::optional<ar::Customer> customer = ar::customerByNumber(db, request.customer);
        if (!customer)
            throw UsageError(u"Customer no. '" + request.customer + u"' not found");
        options.selection.customerID = customer->customerID;
        options.customerName = customer->customerName;
    }
    return options;
}

template <timebilling::TimeReportKind Kind>
std::unique_ptr<reports::Report> timeReport(store::Database& db, const ReportRequest& request)
{
    // One instantiation per report kind gives each table entry an ordinary function taking only
    // the database and the request.
    return timebilling::buildTimeReport(db, timeReportOptions(db, request, Kind));
}

// The bank named (else the first by name) and its statement numbered (else its latest).
std::unique_ptr<reports::Report> bankReconciliation(store::Database& db,
                                                    const ReportRequest& request)
{
    // Without --bank the first bank is used, and 0 when there is no bank at all. Without
    // --statement bankStmtID is left at its default for the builder to choose.
    bank::BankReconciliationOptions options;
    options.pageSetup = request.pageSetup;
    if (!request.bank.isEmpty()) {
        const std::optional<bank::BankAccount> account = bank::bankNamed(db, request.bank);
        if (!account)
            throw UsageError(u"Bank '" + request.bank + u"' not found");
        options.bankID = account->bankID;
    } else {
        const std::optional<bank::BankAccount> first = bank::firstBank(db);
        options.bankID = first ? first->bankID : 0;
    }
    if (!request.statement.isEmpty()) {
        bool ok = false;
        // The statement must be given by number; text such as "March" fails toLongLong and throws.
        options.bankStmtID = request.statement.toLongLong(&ok);
        if (!ok)
            throw UsageError(u"--statement needs a statement's number, not " + request.statement +
                             u'.');
    }
    return bank::buildBankReconciliationReport(db, options);
}

// The two options every sortable, filterable list takes.
constexpr ReportOptions ListSelection = ReportOption::Sort | ReportOption::Filter;

// A report that is for a period (the trial balance) takes ReportOption::Period; the list
// reports list every period at once.
const std::map<QString, ReportDefinition>& definitions()
{
    // A function-local static, built once on first use; std::map keeps the entries ordered by
    // name, which is the order reportNames lists them in. Each entry gives the builder, the
    // accepted options and, for journal-vouchers only, a streamed builder.
    static const std::map<QString, ReportDefinition> table = {
        {QStringLiteral("ap-cheques"), {apCheques, ListSelection | ReportOption::Outstanding}},
        {QStringLiteral("ap-history"), {apHistory, ReportOption::Filter | ReportOption::Period}},
        {QStringLiteral("open-payables"), {openPayables, ReportOption::Filter}},
        {QStringLiteral("aged-payables"),
         {agedPayables, ReportOption::Filter | ReportOption::AsOf | ReportOption::Period |
                            ReportOption::AgedCount | ReportOption::Chart}},
        {QStringLiteral("banks"), {banks, {}}},
        {QStringLiteral("bank-reconciliation"), {bankReconciliation, ReportOption::BankStatement}},
        {QStringLiteral("ap-invoices"), {apInvoices, ListSelection | ReportOption::Outstanding}},
        {QStringLiteral("currencies"), {currencies, {}}},
        {QStringLiteral("gl-accounts"), {glAccounts, ListSelection}},
        {QStringLiteral("journal-vouchers"),
         {journalVouchers, ListSelection, streamedJournalVouchers}},
        {QStringLiteral("taxes"), {taxes, {}}},
        {QStringLiteral("vendors"), {vendors, ListSelection}},
        // GL period reports
        {QStringLiteral("general-ledger"), {generalLedger, ReportOption::Period}},
        {QStringLiteral("trial-balance"), {trialBalance, ReportOption::Period}},
        {QStringLiteral("statement"),
         {statement, ReportOption::Period | ReportOption::Statement | ReportOption::Chart}},
        // Accounts receivable
        {QStringLiteral("customers"), {customers, ListSelection}},
        {QStringLiteral("ar-invoices"), {arInvoices, ListSelection | ReportOption::Outstanding}},
        {QStringLiteral("ar-payments"), {arPayments, ListSelection | ReportOption::Outstanding}},
        {QStringLiteral("aged-trial-balance"),
         {agedTrialBalance, ReportOption::AsOf | ReportOption::Customer | ReportOption::Period |
                                ReportOption::AgedCount | ReportOption::Chart}},
        {QStringLiteral("ar-history"), {arHistory, ReportOption::Period | ReportOption::Customer}},
        {QStringLiteral("ar-statements"),
         {arStatements, ReportOption::AsOf | ReportOption::Customer | ReportOption::Period |
                            ReportOption::AgedCount | ReportOption::History}},
        // Customer types, salesmen, item types and items
        {QStringLiteral("customer-types"), {customerTypes, {}}},
        {QStringLiteral("salesmen"), {salesmen, {}}},
        {QStringLiteral("items"), {items, ListSelection}},
        {QStringLiteral("item-types"), {itemTypes, {}}},
        // GL totals, budget and history
        {QStringLiteral("gl-totals"),
         {glTotals, ListSelection | ReportOption::Mode | ReportOption::Chart}},
        {QStringLiteral("gl-budget"), {glBudget, ListSelection}},
        {QStringLiteral("gl-history"), {glHistory, ListSelection}},
        // Employees, task types and jobs
        {QStringLiteral("employees"), {employees, {}}},
        {QStringLiteral("task-types"), {taskTypes, {}}},
        {QStringLiteral("jobs"), {jobs, ReportOption::Sort | ReportOption::Outstanding}},
        // Time sheets and the time reports
        {QStringLiteral("time-sheets"), {timeSheets, ListSelection | ReportOption::Outstanding}},
        {QStringLiteral("job-status-report"),
         {timeReport<timebilling::TimeReportKind::JobStatus>, ReportOption::Customer}},
        {QStringLiteral("employee-time-summary"),
         {timeReport<timebilling::TimeReportKind::EmployeeSummary>, ReportOption::TimeRange}},
        {QStringLiteral("employee-time-detail"),
         {timeReport<timebilling::TimeReportKind::EmployeeDetail>, ReportOption::TimeRange}},
        {QStringLiteral("customer-time-summary"),
         {timeReport<timebilling::TimeReportKind::CustomerSummary>,
          ReportOption::TimeRange | ReportOption::Customer}},
        {QStringLiteral("customer-time-detail"),
         {timeReport<timebilling::TimeReportKind::CustomerDetail>,
          ReportOption::TimeRange | ReportOption::Customer}},
        // The summary of the business: --currency, but no --customer
        {QStringLiteral("summary"), {summaryReport, ReportOption::Period | ReportOption::Customer}},
    };
    return table;
}

} // namespace

const ReportDefinition* findReport(const QString& name)
{
    // Lookup is exact and case-sensitive. The returned pointer points into the static table, so it
    // stays valid for the rest of the program; an unknown name gives nullptr.
    const auto found = definitions().find(name);
    return found == definitions().end() ? nullptr : &found->second;
}

QStringList reportNames()
{
    // The names come out in the map's sorted order.
    QStringList names;
    for (const auto& entry : definitions())
        names << entry.first;
    return names;
}

void requireOptionsTaken(const ReportDefinition& report, const ReportRequest& request)
{
    // One row per command-line option: whether the request gave it, the flags that allow it, and
    // the name used in the error.
    const struct {
        bool given;
        ReportOptions option; // the option is taken by a report that takes any of these
        const char* name;
    } options[] = {
        {!request.sort.isEmpty(), ReportOption::Sort, "--sort"},
        {!request.filters.isEmpty(), ReportOption::Filter, "--filter"},
        {request.outstanding, ReportOption::Outstanding, "--outstanding"},
        {request.period.has_value(), ReportOption::Period, "--period"},
        {!request.statement.isEmpty(), ReportOption::Statement | ReportOption::BankStatement,
         "--statement"},
        {!request.mode.isEmpty(), ReportOption::Mode, "--mode"},
        {request.chart, ReportOption::Chart, "--chart"},
        {request.asOf.has_value(), ReportOption::AsOf, "--as-of"},
        {!request.minOwing.isEmpty(), ReportOption::AsOf, "--min-owing"},
        {!request.minDays.isEmpty(), ReportOption::AsOf, "--min-days"},
        {!request.currency.isEmpty(), ReportOption::Customer, "--currency"},
        {!request.customer.isEmpty(), ReportOption::Customer, "--customer"},
        // Time sheets and the time reports
        {request.from.has_value() && !request.history, ReportOption::TimeRange, "--from"},
        // The aged lists and statements
        {!request.by.isEmpty(), ReportOption::AgedCount, "--by"},
        {request.postedOnly, ReportOption::AgedCount, "--posted-only"},
        {request.history, ReportOption::History, "--history"},
        {request.to.has_value(), ReportOption::TimeRange, "--to"},
        {!request.employee.isEmpty(), ReportOption::TimeRange, "--employee"},
        // The bank reconciliation
        {!request.bank.isEmpty(), ReportOption::BankStatement, "--bank"},
    };
    // Rows are checked in table order, so only the first unaccepted option is reported: "banks"
    // given --sort fails with "The report banks takes no --sort."
    for (const auto& option : options) {
        if (option.given && !(report.takes & option.option))
            throw UsageError(u"The report " + request.name + u" takes no " +
                             QLatin1String(option.name) + u'.');
    }
    // Runs after the per-option check, so --history on a report that doesn't take it is reported
    // before a missing --from.
    if (request.history && !request.from)
        throw UsageError(QStringLiteral("--history needs --from YYYY-MM-DD."));
    // The conflict applies only to reports that take AgedCount, where --period sets the as-of
    // date; other reports that take both flags are not checked here.
    if (request.period && request.asOf && report.takes.testFlag(ReportOption::AgedCount))
        throw UsageError(QStringLiteral("Give either --as-of or --period, not both."));
}

core::GLPeriod periodOfOption(const QString& text)
{
    // Compiled once and reused. The text must be exactly four digits, a dash and one or two
    // digits, so "2024-3" and "2024-03" match, while "24-03" or "2024-003" do not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // Without a match both parts are 0, but the failed match alone already leads to the error
    // below.
    const core::GLPeriod period{match.hasMatch() ? match.captured(1).toInt() : 0,
                                match.hasMatch() ? match.captured(2).toInt() : 0};
    // A text that matches the pattern can still be refused by isValidPeriod, which decides whether
    // the period number is accepted.
    if (!match.hasMatch() || !period.isValidPeriod())
        throw UsageError(u"--period needs a year and a period 1 to 12 as YYYY-PP, not " + text +
                         u'.');
    return period;
}

} // namespace cli
