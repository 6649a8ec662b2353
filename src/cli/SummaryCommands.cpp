// tamsel-cli report summary: the summary of the business for a period (default the books' own)
// in the home currency or one currency, as one page of PDF or its figures as CSV. The command
// line has no user, so every tile is written.

#include "CliCommand.h"
#include "CurrencyRules.h"
#include "ReportRequests.h"
#include "Summary.h"
#include "TrptSummary.h"

namespace cli {

std::unique_ptr<reports::Report> summaryReport(store::Database& db, const ReportRequest& request)
{
    if (!request.customer.isEmpty())
        throw UsageError(u"The report " + request.name + u" takes no --customer.");
    summary::SummaryRequest figures;
    figures.today = QDate::currentDate();
    figures.period = request.period.value_or(summary::defaultSummaryPeriod(db, figures.today));
    if (!request.currency.isEmpty()) {
        for (const reference::CurrencyRow& currency : reference::listCurrencies(db)) {
            if (currency.currencyName.compare(request.currency, Qt::CaseInsensitive) == 0)
                figures.currencyID = currency.currencyID;
        }
        if (!figures.currencyID)
            throw UsageError(u"There is no currency called " + request.currency + u'.');
    }
    summary::SummaryReportOptions options;
    options.currencyName = summary::amountsCurrencyName(db, figures.currencyID);
    options.pageSetup = request.pageSetup;
    return summary::buildSummaryReport(summary::computeSummary(db, figures, summary::everyRight),
                                       options);
}

} // namespace cli
