#pragma once

// The prepared pages of one report and the settings it prints with. Pages arrive one by one while
// the report is laid out, so a preview can show page 1 long before the last page exists.

#include "PrinterSettings.h"
#include "ReportPage.h"

#include <QObject>
#include <QSizeF>

#include <deque>

namespace reports {

class PageStore : public QObject {
    Q_OBJECT
public:
    explicit PageStore(QObject* parent = nullptr);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // number: 1 to pageCount().
    const ReportPage& page(int number) const;
    bool isComplete() const { return m_complete; }

    // The page in points, orientation applied.
    QSizeF pageSize() const { return m_pageSize; }
    void setPageSize(const QSizeF& points) { m_pageSize = points; }

    PrinterSettings& settings() { return m_settings; }
    const PrinterSettings& settings() const { return m_settings; }
    // The pages a print run outputs, first to last: the settings' range clamped to the pages,
    // every page when both ends are 0.
    std::pair<int, int> printRange() const;

    void addPage(ReportPage page);
    void markComplete();
    // A page printed and not wanted again (an export writes each page as it is laid out) gives
    // its contents up; its number stays taken, page() then returns it empty.
    void releasePage(int number);

signals:
    void pageAdded(int pageNumber);
    void completed(int pageCount);

private:
    std::deque<ReportPage> m_pages; // a deque: pages stay where they are while more arrive
    QSizeF m_pageSize;
    PrinterSettings m_settings;
    bool m_complete = false;
};

} // namespace reports
