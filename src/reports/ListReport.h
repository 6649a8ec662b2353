#pragma once

// The frame every list report shares: the title at 16 points, column captions between two rules,
// one detail line per row, optional group breaks and totals, and a page footer with a rule,
// "Printed at" on the left and "Page" on the right. A list report adds its columns (left to
// right), fills data() with rows in the columns' field order and is ready to preview.

#include "Report.h"

namespace reports {

enum class ColumnKind {
    Text,   // one line, cut at the column's edge
    Memo,   // the whole text, wrapped; the row grows to as many lines as it needs
    Money,  // "#,###,##0.00#;(#,###,##0.00#)", right-aligned
    Date,   // "dd mmm yy"
    Hours,  // "0.00#", right-aligned; totals "0.00"
    Number, // right-aligned
};

struct ListColumn {
    QString caption;
    QString field;
    qreal width = 72; // points
    ColumnKind kind = ColumnKind::Text;
    Qt::Alignment alignment = {}; // none: numbers right, the rest left
};

class ListReport : public Report {
public:
    static constexpr qreal kTitleFontSize = 16;
    static constexpr qreal kRuleHeight = 2;
    static constexpr qreal kChartHeight = 200; // a chart above the table (addTitleChart)

    explicit ListReport(const QString& title, const PageSetup& pageSetup = PageSetup());

    // Adds the column's field to data() when it is not there yet.
    ListReport& addColumn(const QString& caption, const QString& field, qreal width,
                          ColumnKind kind = ColumnKind::Text);
    ListReport& addColumn(ListColumn column);
    // A field the rows carry without a column of its own (a group key, a hidden amount).
    ListReport& addField(const QString& field);
    const std::vector<ListColumn>& columns() const { return m_columns; }
    // What the page leaves a column beside columns of `otherWidths` and the gaps between them
    // all: the width of the one column that takes the rest (a name, a description), so a
    // report fits Letter and A4 alike.
    qreal widthBeside(std::initializer_list<qreal> otherWidths) const;

    // A line under the title, such as the selection a report was printed for.
    ReportElement& addTitleLine(const QString& text);
    // A text under the title lines, as wide as the page and as tall as it needs: plain text
    // wrapped at its line breaks and words, or, when `formatted`, the rich text of a text editor
    // in its own styles. Added last: the title grows downwards to hold it.
    ReportElement& addTitleText(const QString& text, bool formatted);
    // A chart under the title lines, as wide as the page and `height` points tall, on the first
    // page above the column captions.
    ReportElement& addTitleChart(std::shared_ptr<const ChartData> chart, qreal height);

    // A group breaking on `field`, nested in the groups added before. Its header prints the
    // values of `headerFields` in their columns; its footer prints `footerCaption` and the sums
    // of `totalFields` under their columns, starting again at zero for each group.
    // Add the columns first.
    ReportBand& addGroup(const QString& field, const QStringList& headerFields,
                         const QString& footerCaption, const QStringList& totalFields);
    // After the last row: `caption` and the sums of `totalFields` over every row.
    ReportBand& addSummary(const QString& caption, const QStringList& totalFields);

    // Where a column sits in its bands; nullptr for a field without a column.
    const ListColumn* column(const QString& field) const;
    QRectF columnRect(const QString& field, qreal top = 0) const;

    qreal lineHeight() const { return m_lineHeight; }

private:
    void addTotals(ReportBand& band, const QString& caption, const QStringList& totalFields,
                   bool resetAfterPrint);
    qreal columnLeft(size_t index) const;

    std::vector<ListColumn> m_columns;
    ReportBand& m_title;
    ReportBand& m_columnHeader;
    ReportBand& m_detail;
    ReportBand& m_pageFooter;
    qreal m_lineHeight;
};

} // namespace reports
