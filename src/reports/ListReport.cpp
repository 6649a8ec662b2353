/*
 * Builds a list report's layout on Report's bands. The constructor adds the title, column-header,
 * detail and page-footer bands, and each addColumn places a caption, a detail value and a CSV
 * column at the same horizontal offset. Columns stand left to right with a 6-point gap, so a
 * column's position is the sum of the widths before it. Groups and the summary put bold sums under
 * their columns, so they need those columns added first.
 */
#include "ListReport.h"

namespace reports {

namespace {

constexpr qreal kColumnGap = 6;
constexpr qreal kFontSize = 9;
constexpr qreal kLineHeight = 12;
constexpr qreal kTitleHeight = 28;
constexpr qreal kTitleTextGap = 3;

DisplayMask maskOf(ColumnKind kind, bool total)
{
    switch (kind) {
    case ColumnKind::Money:
        return DisplayMask::Money;
    case ColumnKind::Date:
        return DisplayMask::Date;
    case ColumnKind::Hours:
        return total ? DisplayMask::HoursTotal : DisplayMask::Hours;
    default:
        return DisplayMask::None;
    }
}

Qt::Alignment alignmentOf(const ListColumn& column)
{
    if (column.alignment)
        return column.alignment;
    switch (column.kind) {
    case ColumnKind::Money:
    case ColumnKind::Hours:
    case ColumnKind::Number:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

ListReport::ListReport(const QString& title, const PageSetup& pageSetup_)
    : Report(title)
    , m_title(addBand(BandKind::Title, kTitleHeight))
    , m_columnHeader(addBand(BandKind::ColumnHeader, kLineHeight + 4 * kRuleHeight))
    , m_detail(addBand(BandKind::Detail, kLineHeight))
    , m_pageFooter(addBand(BandKind::PageFooter, kLineHeight + 3 * kRuleHeight))
    , m_lineHeight(kLineHeight)
{
    // Set before anything reads printableRect(), which every width below comes from.
    pageSetup() = pageSetup_;
    const qreal width = pageSetup().printableRect().width();

    ReportElement& titleText =
        m_title.addSystemData(QRectF(0, 0, width, kTitleHeight - 6), SystemField::ReportTitle,
                              Qt::AlignHCenter | Qt::AlignTop);
    titleText.font.pointSize = kTitleFontSize;
    titleText.font.bold = true;

    // The column header is one line plus four rules tall: a rule at 0, the captions 2 rules down
    // at 4, and a rule from 18 to 20.
    m_columnHeader.addShape(QRectF(0, 0, width, kRuleHeight));
    m_columnHeader.addShape(QRectF(0, kLineHeight + 3 * kRuleHeight, width, kRuleHeight));

    m_pageFooter.addShape(QRectF(0, 0, width, kRuleHeight));
    // The footer text sits 6 points below its rule; the print time and the page number share this
    // rect and are told apart by alignment, at 8 points.
    const QRectF footerText(0, 3 * kRuleHeight, width, kLineHeight);
    m_pageFooter.addSystemData(footerText, SystemField::PrintedAt, Qt::AlignLeft).font.pointSize =
        kFontSize - 1;
    m_pageFooter.addSystemData(footerText, SystemField::PageNumber, Qt::AlignRight).font.pointSize =
        kFontSize - 1;
}

ListReport& ListReport::addColumn(const QString& caption, const QString& field, qreal width,
                                  ColumnKind kind)
{
    return addColumn(ListColumn{caption, field, width, kind, {}});
}

ListReport& ListReport::addColumn(ListColumn column)
{
    addField(column.field);
    m_columns.push_back(column);
    // columnLeft of the column just pushed sums the widths and gaps before it: after columns of 72
    // and 100, a third column starts at 184.
    const QRectF header(columnLeft(m_columns.size() - 1), 2 * kRuleHeight, column.width,
                        kLineHeight);
    ReportElement& caption = m_columnHeader.addLabel(header, column.caption, alignmentOf(column));
    caption.font.bold = true;

    ReportElement& value = m_detail.addDataText(columnRect(column.field), column.field,
                                                maskOf(column.kind, false), alignmentOf(column));
    // Only memo values grow the row to hold wrapped lines.
    value.stretch = column.kind == ColumnKind::Memo;

    // Appended after the CSV columns already listed, so the CSV follows the printed column order.
    std::vector<CsvColumn> csv = csvColumns();
    csv.push_back({column.caption, column.field});
    setCsvColumns(std::move(csv));
    return *this;
}

qreal ListReport::widthBeside(std::initializer_list<qreal> otherWidths) const
{
    // Each other column counts with one gap: a printable width of 540 beside {72, 60} leaves 540 -
    // 78 - 66 = 396.
    qreal used = 0;
    for (const qreal width : otherWidths)
        used += width + kColumnGap;
    return pageSetup().printableRect().width() - used;
}

ListReport& ListReport::addField(const QString& field)
{
    // The new field goes last, so existing fields keep their indexes; setFields rebuilds the name
    // table.
    if (data().fieldIndex(field) < 0)
        data().setFields(data().fields() + QStringList{field});
    return *this;
}

ReportElement& ListReport::addTitleLine(const QString& text)
{
    const qreal width = pageSetup().printableRect().width();
    ReportElement& line = m_title.addLabel(QRectF(0, m_title.height, width, kLineHeight), text);
    // Each line pushes the title band down by one line height, so later title items go below it.
    m_title.height += kLineHeight;
    return line;
}

ReportElement& ListReport::addTitleText(const QString& text, bool formatted)
{
    const QRectF rect(0, m_title.height, pageSetup().printableRect().width(), kLineHeight);
    m_title.height += kLineHeight;
    ReportElement& element =
        formatted ? m_title.addRichText(rect, QString(), text) : m_title.addLabel(rect, text);
    element.stretch = !formatted;
    // Apart from the rule of the column captions, as the title lines are.
    element.spaceBelow = kTitleTextGap;
    return element;
}

ReportElement& ListReport::addTitleChart(std::shared_ptr<const ChartData> chart, qreal height)
{
    // The chart starts a gap below the current title: a title 40 points tall and a chart of 200
    // give the rect 43 to 243 and a title 255 tall.
    const QRectF rect(0, m_title.height + kTitleTextGap, pageSetup().printableRect().width(),
                      height);
    // A line's space under it, so its labels stand clear of the column captions' rule.
    m_title.height = rect.bottom() + kLineHeight;
    return m_title.addChart(rect, std::move(chart));
}

ReportBand& ListReport::addGroup(const QString& field, const QStringList& headerFields,
                                 const QString& footerCaption, const QStringList& totalFields)
{
    addField(field);
    // The header is a line plus 2 points tall; its values sit 2 points down.
    ReportBand& header = Report::addGroup(field, kLineHeight + 2, 0);
    for (const QString& headerField : headerFields) {
        const ListColumn* shown = column(headerField);
        ReportElement& value =
            header.addDataText(columnRect(headerField, 2), headerField,
                               shown ? maskOf(shown->kind, false) : DisplayMask::None,
                               shown ? alignmentOf(*shown) : Qt::AlignLeft);
        value.font.bold = true;
    }
    // Group footer sums start again after each print; the summary's sums run over every row.
    addTotals(*header.footer, footerCaption, totalFields, true);
    return header;
}

ReportBand& ListReport::addSummary(const QString& caption, const QStringList& totalFields)
{
    ReportBand& summary = addBand(BandKind::Summary, 0);
    addTotals(summary, caption, totalFields, false);
    return summary;
}

void ListReport::addTotals(ReportBand& band, const QString& caption, const QStringList& totalFields,
                           bool resetAfterPrint)
{
    if (caption.isEmpty() && totalFields.isEmpty())
        return;
    // Totals start a rule below what the band already holds: for an empty band, top is 2, a
    // half-rule line runs from 1 to 2 over each sum, and the band ends 16 tall.
    const qreal top = band.height + kRuleHeight;
    if (!caption.isEmpty()) {
        ReportElement& label = band.addLabel(
            QRectF(0, top, pageSetup().printableRect().width() / 2, kLineHeight), caption);
        label.font.bold = true;
    }
    for (const QString& field : totalFields) {
        const ListColumn* shown = column(field);
        // A field without a column has nowhere to print its sum and is skipped.
        if (!shown)
            continue;
        const QRectF at = columnRect(field, top);
        band.addShape(QRectF(at.left(), top - kRuleHeight / 2, at.width(), kRuleHeight / 2));
        ReportElement& total = band.addExpression(at, Aggregate::Sum, field,
                                                  maskOf(shown->kind, true), alignmentOf(*shown));
        total.resetAfterPrint = resetAfterPrint;
        total.font.bold = true;
    }
    band.height = top + kLineHeight + kRuleHeight;
}

const ListColumn* ListReport::column(const QString& field) const
{
    // The pointer points into m_columns, which a later addColumn may reallocate.
    for (const ListColumn& shown : m_columns) {
        if (shown.field == field)
            return &shown;
    }
    return nullptr;
}

qreal ListReport::columnLeft(size_t index) const
{
    qreal left = 0;
    for (size_t i = 0; i < index; ++i)
        left += m_columns[i].width + kColumnGap;
    return left;
}

QRectF ListReport::columnRect(const QString& field, qreal top) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field == field)
            return QRectF(columnLeft(i), top, m_columns[i].width, kLineHeight);
    }
    // A field without a column gets the left half of the page, the same width a totals caption
    // takes.
    return QRectF(0, top, pageSetup().printableRect().width() / 2, kLineHeight);
}

} // namespace reports
