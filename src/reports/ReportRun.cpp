/*
 * Lays a Report out into pages in a PageStore, a slice at a time. runFor prints rows until its
 * time budget is spent and returns true once the layout is finished; it can be called again to
 * continue. start() sets up the page size, printer settings, expressions and the first row. Each
 * row prints its group headers, its detail, its sub-details and its group footers. finish() prints
 * the summary and closes the last page. Every band goes through printBand, which runs the band's
 * hooks, lays out its elements at m_y, breaks the page when the band doesn't fit, accumulates
 * expressions and follows child chains. m_following holds one row of lookahead so group footers
 * can see the next row.
 */
#include "ReportRun.h"

#include <QElapsedTimer>

namespace reports {

namespace {

// Returned by reference when no sub-detail row matches a master value.
const std::vector<int> kNoRows;

// Page bands never cause a page break and never count as body on a page.
bool isPageBand(const ReportBand& band)
{
    return band.kind() == BandKind::PageHeader || band.kind() == BandKind::ColumnHeader ||
           band.kind() == BandKind::PageFooter;
}

QString printedAtText(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(when.time(), QLocale::LongFormat);
}

} // namespace

ReportRun::ReportRun(Report& report, PageStore& store)
    : m_report(report)
    , m_store(store)
{}

ReportRun::~ReportRun() = default;

// The budget covers the whole call, start() included.
bool ReportRun::runFor(std::chrono::milliseconds budget)
{
    QElapsedTimer timer;
    timer.start();
    if (m_phase == Phase::NotStarted)
        start();
    // m_following >= 0 means a row is waiting to print.
    while (m_phase == Phase::Rows && m_following >= 0) {
        printNextRow();
        // Elapsed time is checked only every 32 rows. m_printed carries across calls, so the first
        // check of a call can come sooner, and a budget of 0 still prints up to the next multiple
        // of 32.
        if ((++m_printed % 32) == 0 && timer.elapsed() >= budget.count())
            return false;
    }
    // Reached once the rows run out. A run that start() already ended, with no rows and
    // printIfEmpty false, skips finish().
    if (m_phase == Phase::Rows)
        finish();
    return true;
}

void ReportRun::runToEnd()
{
    // Each call resumes where the last one stopped.
    while (!runFor(std::chrono::milliseconds(1000))) {
    }
}

void ReportRun::start()
{
    const PageSetup& setup = m_report.pageSetup();
    m_area = setup.printableRect();
    m_store.setPageSize(setup.sizePoints());
    PrinterSettings& settings = m_store.settings();
    settings.paper = setup.paper;
    settings.orientation = setup.orientation;
    settings.title = m_report.title();

    // The time is fixed once, so every page shows the same value.
    const QDateTime printedAt =
        m_report.printedAt.isValid() ? m_report.printedAt : QDateTime::currentDateTime();
    m_printedAtText = printedAtText(printedAt, m_report.locale);

    // Every expression is reset and collected once; accumulateExpressions scans this list instead
    // of every band.
    for (const auto& band : m_report.bands()) {
        for (const auto& element : band->elements()) {
            if (element->kind() == ElementKind::Expression) {
                element->reset();
                m_expressions.push_back(element.get());
            }
        }
    }
    // The hook runs before the rows are read, so a rowFilter it sets already applies to
    // printedRows.
    if (m_report.beforePrint)
        m_report.beforePrint(m_report);
    if (!m_report.streamsRows())
        m_rows = m_report.printedRows();
    // The first row is read ahead, and m_printing lets the first page header show it.
    m_following = nextRow();
    m_printing = m_following;
    // With no rows and printIfEmpty false, no pages are made. With printIfEmpty true, one page
    // gets headers, the summary with row -1, and the footer.
    if (m_following < 0 && !m_report.printIfEmpty) {
        m_phase = Phase::Done;
        m_store.markComplete();
        return;
    }
    m_phase = Phase::Rows;
    beginPage();
}

int ReportRun::nextRow()
{
    if (m_report.streamsRows())
        return m_report.pullRow().value_or(-1);
    return m_next < m_rows.size() ? m_rows[m_next++] : -1;
}

void ReportRun::printNextRow()
{
    DataSet* data = &m_report.data();
    const int previous = m_lastRow;
    const int row = m_following;
    // Streamed rows are given up once no row to print compares with them.
    if (m_report.streamsRows())
        data->releaseRowsBefore(previous >= 0 ? previous : row);
    // Reading the next row before printing tells printGroupFooters whether this row closes any
    // groups; -1 means it is the last row.
    m_following = nextRow();
    m_lastRow = row;
    // A page started inside this row's bands shows this row in its header.
    m_printing = row;
    printGroupHeaders(previous, row);
    if (ReportBand* detail = m_report.band(BandKind::Detail))
        printBand(*detail, data, row);
    printSubDetails(nullptr, data, row);
    printGroupFooters(row, m_following);
}

void ReportRun::printGroupHeaders(int previous, int row)
{
    const DataSet& data = m_report.data();
    const std::vector<ReportBand*>& groups = m_report.groups();
    // A change in an outer group starts every group inside it again.
    size_t first = groups.size();
    // Finds the outermost level whose value changed; every level inside it prints a header too.
    // With groups Region, City, going from (N, A) to (N, B) prints only the City header; going to
    // (S, B) prints both. No previous row prints them all.
    for (size_t level = 0; level < groups.size(); ++level) {
        const int field = data.fieldIndex(groups[level]->groupField);
        if (previous < 0 || !sameValue(data.value(previous, field), data.value(row, field))) {
            first = level;
            break;
        }
    }
    for (size_t level = first; level < groups.size(); ++level)
        printBand(*groups[level], &data, row);
}

void ReportRun::printGroupFooters(int row, int following)
{
    const DataSet& data = m_report.data();
    const std::vector<ReportBand*>& groups = m_report.groups();
    size_t first = groups.size();
    for (size_t level = 0; level < groups.size(); ++level) {
        const int field = data.fieldIndex(groups[level]->groupField);
        // With no following row, every group closes.
        if (following < 0 || !sameValue(data.value(following, field), data.value(row, field))) {
            first = level;
            break;
        }
    }
    // Counts down from the innermost level without unsigned underflow. Footers print with the
    // group's last row, so they show that group's values.
    for (size_t level = groups.size(); level-- > first;) {
        if (groups[level]->footer)
            printBand(*groups[level]->footer, &data, row);
    }
}

void ReportRun::printSubDetails(const ReportBand* master, const DataSet* data, int row)
{
    // No master means the detail band, whichever way a report names it.
    const ReportBand* detail = m_report.band(BandKind::Detail);
    const ReportBand* wanted = master ? master : detail;
    for (ReportBand* band : m_report.subDetails()) {
        // A null master is read as the detail band on both sides, so sub-details match whether
        // their master is left null or named.
        if ((band->master ? band->master : detail) != wanted)
            continue;
        const bool linked = !band->linkField.isEmpty();
        const std::vector<int>* rows = nullptr;
        std::vector<int> all;
        if (linked) {
            // Only the sub rows whose link field matches the master row's masterField value print.
            rows = &linkedRows(*band, data->value(row, band->masterField));
        } else {
            all.resize(static_cast<size_t>(band->subData.rowCount()));
            for (size_t i = 0; i < all.size(); ++i)
                all[i] = static_cast<int>(i);
            rows = &all;
        }
        for (const int subRow : *rows) {
            printBand(*band, &band->subData, subRow);
            // Prints the sub-details whose master is this band, for the sub row just printed.
            printSubDetails(band, &band->subData, subRow);
        }
    }
}

const std::vector<int>& ReportRun::linkedRows(ReportBand& band, const ReportValue& masterValue)
{
    auto found = m_links.find(&band);
    // The index is built on first use for each band, so later changes to subData are not seen.
    if (found == m_links.end()) {
        QHash<QString, std::vector<int>> index;
        const int field = band.subData.fieldIndex(band.linkField);
        for (int row = 0; row < band.subData.rowCount(); ++row)
            index[plainValue(band.subData.value(row, field))].push_back(row);
        found = m_links.emplace(&band, std::move(index)).first;
    }
    const auto rows = found->second.constFind(plainValue(masterValue));
    return rows == found->second.cend() ? kNoRows : *rows;
}

void ReportRun::finish()
{
    // The summary prints with the last printed row, or -1 when no row printed.
    if (ReportBand* summary = m_report.band(BandKind::Summary))
        printBand(*summary, &m_report.data(), m_lastRow);
    endPage();
    m_phase = Phase::Done;
    m_store.markComplete();
}

bool ReportRun::printBand(ReportBand& band, const DataSet* data, int row)
{
    band.setCurrentRow(data, row);
    const bool print = !band.beforePrint || band.beforePrint(band);
    // The request is taken even when the band is suppressed, so it applies only to this band.
    const bool newPageRequested = m_report.takeNewPageRequest();
    if (!print) {
        if (band.afterPrint)
            band.afterPrint(band, false);
        return false;
    }
    std::vector<PageItem> items;
    // Layout comes first so that the break test uses the height after stretching. For example, at
    // m_y 700 with height 80 and m_bottom 760, a new page starts.
    const qreal height = layoutBand(band, items);
    if (!isPageBand(band) && m_bodyPrinted && (newPageRequested || m_y + height > m_bottom))
        startNewPage(); // a band taller than a whole page prints cut off rather than never
    placeItems(items, m_y);
    m_y += height;
    if (!isPageBand(band))
        m_bodyPrinted = true;

    // Resets come after this band's layout and before accumulateExpressions adds this band's row,
    // so a footer's total restarts for the next group.
    for (const auto& element : band.elements()) {
        if (element->kind() == ElementKind::Expression && element->resetAfterPrint)
            element->reset();
    }
    accumulateExpressions(band);
    if (band.afterPrint)
        band.afterPrint(band, true);
    // The child prints with the same data and row, and it makes its own page-break test.
    if (band.child)
        printBand(*band.child, data, row);
    return true;
}

void ReportRun::accumulateExpressions(const ReportBand& band)
{
    const bool isDetail = band.kind() == BandKind::Detail;
    for (ReportElement* expression : m_expressions) {
        // The value read is that of the band's current row.
        if (expression->master == &band || (isDetail && expression->master == nullptr))
            expression->accumulate(band.value(expression->field));
    }
}

qreal ReportRun::layoutBand(ReportBand& band, std::vector<PageItem>& items)
{
    // The height only grows: through stretching text, formatted text and element bottoms.
    qreal bottom = band.height;
    for (const auto& element : band.elements()) {
        // Hidden elements take no space and add no items.
        if (!element->visible)
            continue;
        if (element->kind() == ElementKind::Shape) {
            items.push_back({.kind = PageItem::Kind::FilledRect, .rect = element->rect});
            continue;
        }
        if (element->kind() == ElementKind::Chart) {
            if (!element->chart)
                continue;
            // One TextMeasure is created on first need and shared by charts, wrapping and
            // formatted text.
            if (!m_measure)
                m_measure = std::make_unique<TextMeasure>();
            for (PageItem& item : layoutChart(*element->chart, element->rect, *m_measure,
                                              m_report.locale, element->font))
                items.push_back(std::move(item));
            continue;
        }
        if (element->kind() == ElementKind::RichText) {
            bottom = std::max(bottom, layoutRichText(*element, textOf(*element, band), items));
            continue;
        }
        PageItem text{.kind = PageItem::Kind::Text,
                      .rect = element->rect,
                      .text = textOf(*element, band),
                      .font = element->font,
                      .alignment = static_cast<int>(element->alignment)};
        // A non-stretching element is one item in its own rect and is not wrapped here.
        if (!element->stretch) {
            items.push_back(std::move(text));
            continue;
        }
        if (!m_measure)
            m_measure = std::make_unique<TextMeasure>();
        const qreal spacing = m_measure->lineSpacing(element->font);
        qreal top = element->rect.top();
        for (const QString& line :
             m_measure->wrap(text.text, element->font, element->rect.width())) {
            PageItem lineItem = text;
            // Wrapped lines stack from the element's top, one line spacing each, at the element's
            // width.
            lineItem.rect = QRectF(element->rect.left(), top, element->rect.width(), spacing);
            lineItem.text = line;
            items.push_back(std::move(lineItem));
            top += spacing;
        }
        // For example, a rect from 10 to 24 with spacing 12 and three lines ends lines at 46; with
        // spaceBelow 2 that gives 48, which beats a band height of 20.
        bottom = std::max(bottom, std::max(top + element->spaceBelow, element->rect.bottom()));
    }
    return bottom;
}

qreal ReportRun::layoutRichText(const ReportElement& element, const QString& text,
                                std::vector<PageItem>& items)
{
    // Empty text adds no items and keeps only the element's own bottom.
    if (text.isEmpty())
        return element.rect.bottom();
    if (!m_measure)
        m_measure = std::make_unique<TextMeasure>();
    qreal height = 0;
    // Runs come back relative to the element, and height is filled in as an out-parameter.
    for (TextMeasure::Run& run :
         m_measure->layoutRichText(text, element.font, element.rect.width(), height))
        items.push_back({.kind = PageItem::Kind::Text,
                         .rect = run.rect.translated(element.rect.topLeft()),
                         .text = std::move(run.text),
                         .font = run.font,
                         .alignment = static_cast<int>(Qt::AlignLeft | Qt::AlignTop)});
    return std::max(element.rect.top() + height + element.spaceBelow, element.rect.bottom());
}

QString ReportRun::textOf(const ReportElement& element, const ReportBand& band) const
{
    switch (element.kind()) {
    case ElementKind::Label:
        return element.caption;
    case ElementKind::DataText:
        return formatValue(band.value(element.field), element.mask, m_report.locale);
    case ElementKind::SystemData:
        switch (element.system) {
        case SystemField::ReportTitle:
            return element.caption + m_report.title();
        case SystemField::PageNumber:
            // The page being built, counted from 1 in beginPage.
            return element.caption + QString::number(m_pageNumber);
        case SystemField::PrintedAt:
            return element.caption + m_printedAtText;
        }
        return {};
    case ElementKind::Expression:
        // Shows the aggregate as it stands at layout. Because printBand accumulates after layout,
        // an expression in the band it sums leaves out that band's current row.
        return formatValue(element.value(), element.mask, m_report.locale);
    case ElementKind::Memo:
        return element.lines.join(u'\n');
    case ElementKind::RichText:
        return element.field.isEmpty()
                   ? element.caption
                   : formatValue(band.value(element.field), DisplayMask::None, m_report.locale);
    case ElementKind::Shape:
    case ElementKind::Chart:
        break;
    }
    return {};
}

void ReportRun::placeItems(std::vector<PageItem>& items, qreal top)
{
    for (PageItem& item : items) {
        // Items are relative to the band, so each moves right by the printable area's left and
        // down to top, a page coordinate.
        item.translate(QPointF(m_area.left(), top));
        m_page.add(std::move(item));
    }
}

void ReportRun::beginPage()
{
    ++m_pageNumber;
    m_page = ReportPage();
    m_y = m_area.top();
    const ReportBand* footer = m_report.band(BandKind::PageFooter);
    // The body stops above the footer's fixed height; a footer that stretches is still placed at
    // m_bottom.
    m_bottom = m_area.bottom() - (footer ? footer->height : 0);
    // Keeps the first body band on a new page from breaking again.
    m_bodyPrinted = false;
    const DataSet* data = &m_report.data();
    // The header of a page a row starts shows that row (an invoice's header on its own pages).
    const int row = m_printing;
    if (ReportBand* header = m_report.band(BandKind::PageHeader))
        printBand(*header, data, row);
    // The title prints only on page 1, between the page header and the column header.
    if (m_pageNumber == 1) {
        if (ReportBand* title = m_report.band(BandKind::Title))
            printBand(*title, data, row);
    }
    if (ReportBand* columns = m_report.band(BandKind::ColumnHeader))
        printBand(*columns, data, row);
}

void ReportRun::endPage()
{
    if (ReportBand* footer = m_report.band(BandKind::PageFooter)) {
        // The footer sits at m_bottom wherever the body ended and shows the last printed row.
        m_y = m_bottom;
        printBand(*footer, &m_report.data(), m_lastRow);
    }
    m_store.addPage(std::move(m_page));
    // Starts an empty page in place of the moved-from one.
    m_page = ReportPage();
}

void ReportRun::startNewPage()
{
    // The old page's footer prints before the new page's headers; being page bands, these never
    // trigger a break themselves.
    endPage();
    beginPage();
}

} // namespace reports
