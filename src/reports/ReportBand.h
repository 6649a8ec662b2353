#pragma once

// A horizontal strip of a report and the elements printed in it. Which rows a band prints for,
// and where, follows from its kind; its hooks may suppress it, fill its captions or start a new
// page before it.

#include "DataSet.h"
#include "ReportElement.h"

#include <functional>
#include <memory>
#include <vector>

namespace reports {

enum class BandKind {
    Title,        // once, at the top of the first page
    PageHeader,   // at the top of every page, the first included
    ColumnHeader, // under the page header (and the title) on every page
    Detail,       // once per row of the report
    GroupHeader,  // before the rows of each value of its group field
    GroupFooter,  // after them
    SubDetail,    // once per row of its own data set that belongs to its master's current row
    Child,        // right after its parent band, whenever that prints
    Summary,      // once, after the last row
    PageFooter,   // at the bottom of every page, the last included
};

class ReportBand {
public:
    ReportBand(BandKind kind, qreal height);
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    BandKind kind() const { return m_kind; }
    qreal height = 0; // at least; stretching elements may grow it

    ReportElement& addLabel(const QRectF& rect, const QString& caption,
                            Qt::Alignment alignment = Qt::AlignLeft);
    ReportElement& addDataText(const QRectF& rect, const QString& field,
                               DisplayMask mask = DisplayMask::None,
                               Qt::Alignment alignment = Qt::AlignLeft);
    ReportElement& addSystemData(const QRectF& rect, SystemField field,
                                 Qt::Alignment alignment = Qt::AlignLeft);
    // Sum(field), or Count when aggregate is Count; master nullptr: the report's detail band.
    ReportElement& addExpression(const QRectF& rect, Aggregate aggregate, const QString& field,
                                 DisplayMask mask, Qt::Alignment alignment = Qt::AlignRight,
                                 const ReportBand* master = nullptr);
    // A rule or a box: a filled rectangle.
    ReportElement& addShape(const QRectF& rect);
    ReportElement& addMemo(const QRectF& rect, bool stretch = true);
    // Formatted text: the field's, or `text` when the field is empty.
    ReportElement& addRichText(const QRectF& rect, const QString& field,
                               const QString& text = QString());
    // A chart filling `rect`, in a 7-point type; its figures are also the report's CSV (see
    // csvText).
    ReportElement& addChart(const QRectF& rect, std::shared_ptr<const ChartData> chart);

    const std::vector<std::unique_ptr<ReportElement>>& elements() const { return m_elements; }
    // The first label reading `caption`, for hooks that change a caption the frame added
    // ("Report Total:" becoming "Report Total (Domestic):"); nullptr when there is none.
    ReportElement* label(const QString& caption) const;

    // Before print: false suppresses the band this time. After print: told whether it printed.
    std::function<bool(ReportBand&)> beforePrint;
    std::function<void(ReportBand&, bool printed)> afterPrint;

    // Group header: the field whose change starts a new group, and the group's footer.
    QString groupField;
    ReportBand* footer = nullptr;

    // Sub-detail: its own rows, and the band whose current row they belong to (nullptr: the
    // report's detail band). With link fields, only the rows whose linkField equals the master
    // row's masterField print; without, every row prints for each master row.
    DataSet subData;
    const ReportBand* master = nullptr;
    QString linkField;
    QString masterField;

    // The band printed right after this one, and the band this one follows.
    ReportBand* child = nullptr;
    ReportBand* parent = nullptr;

    // The row this band prints, for hooks: a value of the current row by field name.
    const ReportValue& value(const QString& field) const;
    const DataSet* currentData() const { return m_data; }
    int currentRow() const { return m_row; }
    void setCurrentRow(const DataSet* data, int row);

private:
    ReportElement& add(std::unique_ptr<ReportElement> element);

    BandKind m_kind;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
    const DataSet* m_data = nullptr;
    int m_row = -1;
};

} // namespace reports
