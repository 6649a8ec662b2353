#pragma once

// Lays a report out into a page store, band by band, page by page. It runs in slices so a preview
// shows page 1 while later pages are still being laid out, without blocking or nesting the
// event loop: the caller calls runFor() again until it returns true.

#include "PageStore.h"
#include "Report.h"
#include "TextMeasure.h"

#include <QHash>

#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

namespace reports {

class ReportRun {
public:
    ReportRun(Report& report, PageStore& store);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Lays out rows for about `budget` (at least one row); true once the last page is stored.
    bool runFor(std::chrono::milliseconds budget);
    void runToEnd();
    bool isFinished() const { return m_phase == Phase::Done; }

private:
    enum class Phase { NotStarted, Rows, Done };

    void start();
    // The next row to print: from the rows held, or pulled from the report's row source.
    int nextRow();
    void printNextRow();
    void printGroupHeaders(int previous, int row);
    void printGroupFooters(int row, int following);
    void printSubDetails(const ReportBand* master, const DataSet* data, int row);
    void finish();

    bool printBand(ReportBand& band, const DataSet* data, int row);
    qreal layoutBand(ReportBand& band, std::vector<PageItem>& items);
    // Lays a formatted text out into items; the bottom of what it fills in its band.
    qreal layoutRichText(const ReportElement& element, const QString& text,
                         std::vector<PageItem>& items);
    void layoutElement(const ReportElement& element, std::vector<PageItem>& items, qreal& bottom);
    QString textOf(const ReportElement& element, const ReportBand& band) const;
    void accumulateExpressions(const ReportBand& band);
    void placeItems(std::vector<PageItem>& items, qreal top);

    void beginPage();
    void endPage();
    void startNewPage();

    const std::vector<int>& linkedRows(ReportBand& band, const ReportValue& masterValue);

    Report& m_report;
    PageStore& m_store;
    std::unique_ptr<TextMeasure> m_measure;
    Phase m_phase = Phase::NotStarted;

    // Rows of the data set, -1 for none. A report that streams its rows holds only these.
    std::vector<int> m_rows; // the rows to print, when they are held
    size_t m_next = 0;
    int m_following = -1; // the row printed next
    int m_printing = -1;  // the row being printed: a page it starts shows it in its header
    int m_lastRow = -1;   // the row the page footer and the summary see
    int m_printed = 0;
    std::vector<ReportElement*> m_expressions;
    std::unordered_map<const ReportBand*, QHash<QString, std::vector<int>>> m_links;

    QRectF m_area;
    QString m_printedAtText;
    ReportPage m_page;
    int m_pageNumber = 0;
    qreal m_y = 0;
    qreal m_bottom = 0;
    bool m_bodyPrinted = false;
};

} // namespace reports
