#include "PagePrinting.h"

#include "ReportRun.h"

#include <algorithm>

namespace reports {

namespace {

bool printOnce(const PageStore& store, PrintTarget& target, int first, int last)
{
    if (!target.beginRun(store))
        return false;
    for (int number = first; number <= last; ++number)
        target.printPage(store.page(number), number);
    return target.endRun();
}

} // namespace

bool printPageStore(const PageStore& store, PrintTarget& target,
                    const std::function<void()>& betweenCopies)
{
    const auto [first, last] = store.printRange();
    if (first > last)
        return true;
    const int copies = std::max(1, store.settings().copies);
    for (int copy = 1; copy <= copies; ++copy) {
        if (!printOnce(store, target, first, last))
            return false;
        if (copy < copies && betweenCopies)
            betweenCopies();
    }
    return true;
}

bool printReport(Report& report, PageStore& store, PrintTarget& target)
{
    ReportRun run(report, store);
    run.runToEnd();
    return printPageStore(store, target);
}

} // namespace reports
