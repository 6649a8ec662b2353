/*
 * Builds the aged receivables and aged payables selections from a summary request, both aged by
 * due date in the request's currency. Once the period is over, they are aged to the period's end;
 * until then, to the day `agedDay` gives.
 */
#include "SummarySelections.h"

namespace summary {

namespace {

// The period is over only once its end date is strictly before `today`; on the period's last day
// it still counts as running.
bool periodIsOver(const SummaryRequest& request)
{
    return reference::periodEndDate(request.period) < request.today;
}

} // namespace

ar::ReceivablesSelection receivablesSelection(const SummaryRequest& request)
{
    ar::ReceivablesSelection selection;
    selection.currencyID = request.currencyID;
    selection.asOf = agedDay(request);
    selection.today = request.today;
    selection.byDueDate = true;
    // `asOfPeriod` is set only for a finished period; otherwise it keeps its default.
    if (periodIsOver(request))
        selection.asOfPeriod = request.period;
    return selection;
}

ap::AgedPayablesSelection payablesSelection(const SummaryRequest& request)
{
    ap::AgedPayablesSelection selection;
    selection.currencyID = request.currencyID;
    selection.byDueDate = true;
    selection.count = periodIsOver(request)
                          ? reference::asOfPeriodEnd(request.period)
                          : reference::AsOfCount{agedDay(request), std::nullopt, false};
    return selection;
}

} // namespace summary
