/*
 * Builds a band's elements through typed add methods. Each method sets only the fields its kind
 * reads, then stores the element at the end of the band's list, which fixes the order in which
 * layout visits elements. Hooks read the band's current row through value(), after the layout
 * engine sets that row with setCurrentRow before each print.
 */
#include "ReportBand.h"

namespace reports {

namespace {
// A default-constructed value that outlives every call, so value() can return a reference even
// when the band has no data set.
const ReportValue kNoValue;
}

ReportBand::ReportBand(BandKind kind, qreal height_)
    : height(height_)
    , m_kind(kind)
{}

ReportElement& ReportBand::add(std::unique_ptr<ReportElement> element)
{
    m_elements.push_back(std::move(element));
    // The element is heap-allocated, so this reference survives later additions to the band.
    return *m_elements.back();
}

ReportElement& ReportBand::addLabel(const QRectF& rect, const QString& caption,
                                    Qt::Alignment alignment)
{
    auto element = std::make_unique<ReportElement>(ElementKind::Label, rect);
    element->caption = caption;
    element->alignment = alignment;
    return add(std::move(element));
}

ReportElement& ReportBand::addDataText(const QRectF& rect, const QString& field, DisplayMask mask,
                                       Qt::Alignment alignment)
{
    auto element = std::make_unique<ReportElement>(ElementKind::DataText, rect);
    element->field = field;
    element->mask = mask;
    element->alignment = alignment;
    return add(std::move(element));
}

ReportElement& ReportBand::addSystemData(const QRectF& rect, SystemField field,
                                         Qt::Alignment alignment)
{
    auto element = std::make_unique<ReportElement>(ElementKind::SystemData, rect);
    element->system = field;
    element->alignment = alignment;
    // Layout prints the caption followed by the system value, so a page-number element reads "Page
    // 3". ReportTitle gets no caption and prints the title alone.
    if (field == SystemField::PageNumber)
        element->caption = QStringLiteral("Page ");
    else if (field == SystemField::PrintedAt)
        element->caption = QStringLiteral("Printed at ");
    return add(std::move(element));
}

ReportElement& ReportBand::addExpression(const QRectF& rect, Aggregate aggregate,
                                         const QString& field, DisplayMask mask,
                                         Qt::Alignment alignment, const ReportBand* masterBand)
{
    auto element = std::make_unique<ReportElement>(ElementKind::Expression, rect);
    element->aggregate = aggregate;
    element->field = field;
    element->mask = mask;
    element->alignment = alignment;
    // A null master ties the expression to the Detail band: layout accumulates it only when a
    // Detail band prints.
    element->master = masterBand;
    return add(std::move(element));
}

ReportElement& ReportBand::addShape(const QRectF& rect)
{
    return add(std::make_unique<ReportElement>(ElementKind::Shape, rect));
}

ReportElement& ReportBand::addMemo(const QRectF& rect, bool stretch)
{
    auto element = std::make_unique<ReportElement>(ElementKind::Memo, rect);
    element->stretch = stretch;
    return add(std::move(element));
}

ReportElement& ReportBand::addRichText(const QRectF& rect, const QString& field,
                                       const QString& text)
{
    auto element = std::make_unique<ReportElement>(ElementKind::RichText, rect);
    element->field = field;
    element->caption = text;
    return add(std::move(element));
}

ReportElement& ReportBand::addChart(const QRectF& rect, std::shared_ptr<const ChartData> chart)
{
    auto element = std::make_unique<ReportElement>(ElementKind::Chart, rect);
    element->chart = std::move(chart);
    // Set after construction, so a caller can still change the font through the returned
    // reference.
    element->font.pointSize = 7;
    return add(std::move(element));
}

ReportElement* ReportBand::label(const QString& caption) const
{
    // A linear scan in insertion order; when several labels share a caption, the earliest one
    // added wins.
    for (const auto& element : m_elements) {
        if (element->kind() == ElementKind::Label && element->caption == caption)
            return element.get();
    }
    return nullptr;
}

const ReportValue& ReportBand::value(const QString& field) const
{
    // Until setCurrentRow has given the band a data set, every field reads as the shared default
    // value.
    return m_data ? m_data->value(m_row, field) : kNoValue;
}

void ReportBand::setCurrentRow(const DataSet* data, int row)
{
    m_data = data;
    // The band does not own the data set; it must outlive any hook that reads value() for this
    // row.
    m_row = row;
}

} // namespace reports
