/*
 * Serves the general ledger's history rows to a grid as a flat table, reading them from the
 * database a page at a time. reload takes the list's query from the callback, reads the first page
 * and resets the model. fetchMore, which the view calls while canFetchMore is true, reads the page
 * after the stored end keys and appends it. findRow pulls pages itself until a row passes its
 * test. The query is kept at reload, so every later page reads the same query until the next
 * reload.
 */
#include "GLHistoryModel.h"

#include "DisplayFormats.h"

namespace gl {

namespace {

// One column's header text, its design width in pixels and whether its cells and header align
// right.
struct ColumnSpec {
    const char* caption;
    int width;
    bool right;
};

// Indexed by the Column enum, so the order here must follow it: Columns[Amount] is {"Amount", 90,
// true}.
constexpr ColumnSpec Columns[] = {
    {"Period", 55, false},      {"Date", 70, false},         {"JV no.", 55, true},
    {"Source", 55, false},      {"Description", 200, false}, {"Amount", 90, true},
    {"Account no.", 75, false}, {"Name", 160, false},
};

} // namespace

GLHistoryModel::GLHistoryModel(store::Database& db, QLocale locale, QueryOf queryOf,
                               QObject* parent)
    : ui::KeyedTableModel(parent)
    , m_db(db)
    , m_locale(std::move(locale))
    , m_queryOf(std::move(queryOf))
{}

void GLHistoryModel::reload()
{
    // The query is taken before the reset, so m_query and the rows it stores always come from the
    // same query.
    HistoryListQuery query = m_queryOf();
    // An empty end reads from the first row of the query.
    HistoryPage page = readGLHistoryPage(m_db, query, {}, m_pageSize);
    beginResetModel();
    m_query = query;
    // A short page means no more rows: with 200 a page, 150 rows set m_atEnd; exactly 200 leave it
    // false, and the next fetch reads an empty page.
    m_atEnd = static_cast<int>(page.rows.size()) < m_pageSize;
    m_rows = std::move(page.rows);
    m_end = std::move(page.end);
    endResetModel();
}

bool GLHistoryModel::canFetchMore(const QModelIndex& parent) const
{
    // A flat table: only the root has rows to fetch.
    return !parent.isValid() && !m_atEnd;
}

void GLHistoryModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    HistoryPage page = readGLHistoryPage(m_db, m_query, m_end, m_pageSize);
    m_atEnd = static_cast<int>(page.rows.size()) < m_pageSize;
    // An empty page only marks the end: m_end is kept and no rows are inserted, as beginInsertRows
    // needs at least one row.
    if (page.rows.empty())
        return;
    m_end = std::move(page.end);
    // The new rows follow the loaded ones: 200 loaded and a page of 50 insert rows 200 to 249.
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(page.rows.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(page.rows.begin()),
                  std::make_move_iterator(page.rows.end()));
    endInsertRows();
}

int GLHistoryModel::findRow(const std::function<bool(const GLHistoryRow&)>& test)
{
    // Walks the loaded rows, fetching the next page each time i reaches the end of them.
    for (size_t i = 0;; ++i) {
        if (i == m_rows.size()) {
            if (m_atEnd)
                return -1;
            fetchMore({});
            // A fetch that added nothing ends the search rather than reading past the rows.
            if (i == m_rows.size())
                return -1;
        }
        if (test(m_rows[i]))
            return static_cast<int>(i);
    }
}

int GLHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GLHistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GLHistoryModel::display(const GLHistoryRow& row, int column) const
{
    switch (column) {
    case Period:
        return periodText(row);
    case TransDate:
        return core::formatDate(row.transDate, m_locale);
    case JVNumber:
        // A row with no JV number shows an empty cell.
        return row.jvNumber ? QVariant(*row.jvNumber) : QVariant();
    case SourceType:
        return sourceTypeText(row);
    case Description:
        return row.transDescription;
    case Amount:
        return row.amount.toDisplayText(m_locale);
    case GLAccount:
        return row.glAccount;
    case AccountName:
        return row.accountName;
    default:
        return {};
    }
}

QVariant GLHistoryModel::data(const QModelIndex& index, int role) const
{
    // rowAt uses at() and Columns is indexed directly, so an index outside the rows or columns
    // gets an empty value instead.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const GLHistoryRow& row = rowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return display(row, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Columns[index.column()].right
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    // The row's glHistID, the same key keyAt gives and rowOfKey looks for.
    case KeyRole:
        return row.glHistID;
    default:
        return {};
    }
}

QVariant GLHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the column headers have text; rows have no header.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(Columns[section].caption);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Columns[section].right ? Qt::AlignRight | Qt::AlignVCenter
                                                          : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

qint64 GLHistoryModel::keyAt(int row) const
{
    // rowAt uses at(), so a row outside the loaded rows throws std::out_of_range.
    return rowAt(row).glHistID;
}

int GLHistoryModel::rowOfKey(qint64 key) const
{
    // The rows read so far: a row further down is not looked for page by page.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].glHistID == key)
            return static_cast<int>(i);
    }
    return -1;
}

int GLHistoryModel::designWidth(int column) const
{
    // A column outside the table gets 80.
    return column >= 0 && column < ColumnCount ? Columns[column].width : 80;
}

} // namespace gl
