/*
 * Turns a page store's print range into print runs on a target. printPageStore reads the range and
 * the copy count. A target that takes copies in one run gets all copies as one list of pages. Any
 * other target gets one run per copy. printRun wraps each list in the target's beginRun and
 * endRun. printReport lays the whole report out before anything prints.
 */
#include "PagePrinting.h"

#include "ReportRun.h"

#include <QList>

#include <algorithm>

namespace reports {

namespace {

bool printRun(const PageStore& store, PrintTarget& target, const QList<int>& pages)
{
    // A run that cannot start prints nothing, and its endRun is never called.
    if (!target.beginRun(store))
        return false;
    for (int number : pages)
        target.printPage(store.page(number), number);
    return target.endRun();
}

QList<int> pagesOfRange(int first, int last)
{
    QList<int> pages;
    for (int number = first; number <= last; ++number)
        pages << number;
    return pages;
}

// Every copy in one run: collated 2, 3, 2, 3; otherwise 2, 2, 3, 3.
QList<int> pagesOfAllCopies(int first, int last, int copies, bool collate)
{
    QList<int> pages;
    if (collate) {
        for (int copy = 1; copy <= copies; ++copy)
            pages << pagesOfRange(first, last);
    } else {
        for (int number = first; number <= last; ++number)
            pages << QList<int>(copies, number);
    }
    return pages;
}

} // namespace

bool printPageStore(const PageStore& store, PrintTarget& target,
                    const std::function<void()>& betweenCopies)
{
    const auto [first, last] = store.printRange();
    // An empty store gives the range 1 to 0, and so does a first page past the last stored page.
    // Nothing prints, and the call still counts as a success.
    if (first > last)
        return true;
    // A copy count of 0 or less still prints once.
    const int copies = std::max(1, store.settings().copies);
    if (target.takesCopiesInOneRun())
        return printRun(store, target,
                        pagesOfAllCopies(first, last, copies, store.settings().collate));
    for (int copy = 1; copy <= copies; ++copy) {
        // A failed copy stops the copies after it, and betweenCopies is not called again.
        if (!printRun(store, target, pagesOfRange(first, last)))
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
