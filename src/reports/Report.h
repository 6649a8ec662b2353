#pragma once

// A report: its rows, its bands and its hooks. A report class (Trpt...) builds one, fills its
// rows, and hands it to the preview, a printer or the PDF and CSV exports. A report is laid out
// once; each Print command builds a new one.

#include "DataSet.h"
#include "PageSetup.h"
#include "ReportBand.h"
#include "RowSource.h"

#include <QDateTime>
#include <QLocale>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace reports {

// A column of the CSV export: its caption in the header row and the field it writes.
struct CsvColumn {
    QString caption;
    QString field;
};

class Report {
public:
    explicit Report(const QString& title = QString());
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    PageSetup& pageSetup() { return m_pageSetup; }
    const PageSetup& pageSetup() const { return m_pageSetup; }

    // A report without rows still prints one page of title, headers and footer (list reports);
    // without it, a report without rows has no pages (cheques, invoices).
    bool printIfEmpty = true;

    // How dates, money and "Printed at" read; the program passes the system locale.
    QLocale locale = QLocale::c();
    // When it was printed; an invalid one means the moment layout starts.
    QDateTime printedAt;

    DataSet& data() { return m_data; }
    const DataSet& data() const { return m_data; }

    // One band of each of these kinds: Title, PageHeader, ColumnHeader, Detail, Summary,
    // PageFooter. Adding a kind again returns the band already there.
    ReportBand& addBand(BandKind kind, qreal height);
    // A group breaking on `field`, nested inside the groups added before it; returns its header,
    // whose `footer` is the group footer.
    ReportBand& addGroup(const QString& field, qreal headerHeight, qreal footerHeight);
    // master nullptr: the report's detail band.
    ReportBand& addSubDetail(const ReportBand* master, qreal height);
    ReportBand& addChild(ReportBand& parent, qreal height);

    ReportBand* band(BandKind kind) const;
    const std::vector<ReportBand*>& groups() const { return m_groups; }
    const std::vector<ReportBand*>& subDetails() const { return m_subDetails; }
    const std::vector<std::unique_ptr<ReportBand>>& bands() const { return m_bands; }

    // A print run starts: clear running totals.
    std::function<void(Report&)> beforePrint;
    // false leaves a row out of the report (and of its CSV).
    std::function<bool(const DataSet&, int row)> rowFilter;

    // From a band's before-print hook: the band about to print starts a new page.
    void newPage() { m_newPageRequested = true; }
    bool takeNewPageRequest();

    void setCsvColumns(std::vector<CsvColumn> columns) { m_csvColumns = std::move(columns); }
    const std::vector<CsvColumn>& csvColumns() const { return m_csvColumns; }

    // Rows that pass the row filter, in order.
    std::vector<int> printedRows() const;

    // Rows read one at a time as the report is written instead of held in data() beforehand:
    // data() keeps its fields and only the few rows being printed. Such a report is written
    // once (to a file); the preview needs its rows held.
    void setRowSource(std::unique_ptr<RowSource> source) { m_rowSource = std::move(source); }
    bool streamsRows() const { return m_rowSource != nullptr; }
    // The next row of the source that passes the row filter, appended to data(); none after the
    // last.
    std::optional<int> pullRow();

private:
    ReportBand& own(std::unique_ptr<ReportBand> band);

    QString m_title;
    PageSetup m_pageSetup;
    DataSet m_data;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::vector<ReportBand*> m_groups;
    std::vector<ReportBand*> m_subDetails;
    std::vector<CsvColumn> m_csvColumns;
    bool m_newPageRequested = false;
    std::unique_ptr<RowSource> m_rowSource;
};

} // namespace reports
