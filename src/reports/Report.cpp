/*
 * Keeps a report's bands, rows and hooks for a layout run. Every band is owned by one vector of
 * heap-held bands and is handed out by reference. Group headers and sub-details are also listed in
 * the order they are added, and child bands are chained through child and parent pointers. Rows
 * come either from data(), filtered by rowFilter, or one at a time from the row source. A row
 * pulled from the source is appended to data() and removed again when the filter rejects it.
 */
#include "Report.h"

namespace reports {

Report::Report(const QString& title)
    : m_title(title)
{}

Report::~Report() = default;

ReportBand& Report::own(std::unique_ptr<ReportBand> band)
{
    m_bands.push_back(std::move(band));
    // The reference stays valid as the vector grows, because only the unique_ptr moves and the
    // band itself stays where it was allocated.
    return *m_bands.back();
}

ReportBand& Report::addBand(BandKind kind, qreal height)
{
    // These kinds may occur more than once and need the extra wiring of addGroup, addSubDetail or
    // addChild; the check runs only in debug builds.
    Q_ASSERT(kind != BandKind::GroupHeader && kind != BandKind::GroupFooter &&
             kind != BandKind::SubDetail && kind != BandKind::Child);
    // An existing band comes back unchanged, so the height passed in this call is ignored for it.
    if (ReportBand* existing = band(kind))
        return *existing;
    return own(std::make_unique<ReportBand>(kind, height));
}

ReportBand& Report::addGroup(const QString& field, qreal headerHeight, qreal footerHeight)
{
    ReportBand& header = own(std::make_unique<ReportBand>(BandKind::GroupHeader, headerHeight));
    header.groupField = field;
    // The footer is owned like any other band but is not listed in m_groups; layout reaches it
    // only through header.footer.
    header.footer = &own(std::make_unique<ReportBand>(BandKind::GroupFooter, footerHeight));
    // Index 0 is the outermost group, and each later group nests inside the ones before it.
    m_groups.push_back(&header);
    return header;
}

ReportBand& Report::addSubDetail(const ReportBand* master, qreal height)
{
    ReportBand& band = own(std::make_unique<ReportBand>(BandKind::SubDetail, height));
    band.master = master;
    m_subDetails.push_back(&band);
    return band;
}

ReportBand& Report::addChild(ReportBand& parent, qreal height)
{
    ReportBand& band = own(std::make_unique<ReportBand>(BandKind::Child, height));
    // A second child follows the first one.
    ReportBand* last = &parent;
    // Walks to the end of the chain. For a parent that already has child A, a new band B is linked
    // after A, so B.parent is A rather than the band passed in.
    while (last->child)
        last = last->child;
    last->child = &band;
    band.parent = last;
    return band;
}

ReportBand* Report::band(BandKind kind) const
{
    for (const auto& band : m_bands) {
        if (band->kind() == kind)
            return band.get();
    }
    return nullptr;
}

bool Report::takeNewPageRequest()
{
    // Returns the flag and clears it in one step, so each request is honoured by one band only.
    return std::exchange(m_newPageRequested, false);
}

std::vector<int> Report::printedRows() const
{
    std::vector<int> rows;
    // Reserves for the case where every row passes the filter.
    rows.reserve(static_cast<size_t>(m_data.rowCount()));
    for (int row = 0; row < m_data.rowCount(); ++row) {
        if (!rowFilter || rowFilter(m_data, row))
            rows.push_back(row);
    }
    return rows;
}

std::optional<int> Report::pullRow()
{
    if (!m_rowSource)
        return std::nullopt;
    DataSet::Row values;
    while (m_rowSource->next(values)) {
        m_data.appendRow(std::move(values));
        // Hands next() a fresh row instead of the moved-from one.
        values = DataSet::Row();
        const int row = m_data.rowCount() - 1;
        if (!rowFilter || rowFilter(m_data, row))
            return row;
        // A rejected row is dropped so that data() holds only rows that print, and the loop reads
        // the next source row.
        m_data.removeLastRow();
    }
    // Also the result once the source is exhausted, so callers treat nullopt as the end of the
    // rows.
    return std::nullopt;
}

} // namespace reports
