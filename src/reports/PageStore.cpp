/*
 * Holds the laid-out pages in order and announces each as it arrives. Page numbers start at 1 and
 * map to deque index number - 1.
 */
#include "PageStore.h"

#include <algorithm>

namespace reports {

PageStore::PageStore(QObject* parent)
    : QObject(parent)
{}

const ReportPage& PageStore::page(int number) const
{
    Q_ASSERT(number >= 1 && number <= pageCount());
    return m_pages[static_cast<size_t>(number - 1)];
}

std::pair<int, int> PageStore::printRange() const
{
    // Otherwise, a firstPage of 0 is treated as 1 and a lastPage of 0 means the last page. With
    // firstPage 2 and lastPage 9 on 5 pages, the range is 2 to 5.
    if (m_settings.firstPage == 0 && m_settings.lastPage == 0)
        return {1, pageCount()};
    const int first = std::max(1, m_settings.firstPage);
    const int last =
        m_settings.lastPage == 0 ? pageCount() : std::min(pageCount(), m_settings.lastPage);
    return {first, last};
}

void PageStore::addPage(ReportPage page)
{
    m_pages.push_back(std::move(page));
    // The page is stored before the signal, so a slot can call page() on the number it receives.
    emit pageAdded(pageCount());
}

void PageStore::releasePage(int number)
{
    Q_ASSERT(number >= 1 && number <= pageCount());
    m_pages[static_cast<size_t>(number - 1)] = ReportPage();
}

void PageStore::markComplete()
{
    m_complete = true;
    emit completed(pageCount());
}

} // namespace reports
