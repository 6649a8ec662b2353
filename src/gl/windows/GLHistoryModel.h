#pragma once
// The GL history list's model: the rows of the list's query read a page at a time, the first
// page when the list is read and each next page (after the last row's keys) as the grid scrolls
// towards the end, so opening the window and each page cost one page however long the ledger's
// history is.

#include "GLHistory.h"
#include "KeyedTableModel.h"

#include <QLocale>

#include <functional>
#include <vector>

namespace gl {

class GLHistoryModel : public ui::KeyedTableModel {
    Q_OBJECT
public:
    enum Column {
        Period,
        TransDate,
        JVNumber,
        SourceType,
        Description,
        Amount,
        GLAccount,
        AccountName,
        ColumnCount
    };
    static constexpr int DefaultPageSize = 200;

    using QueryOf = std::function<HistoryListQuery()>;
    GLHistoryModel(store::Database& db, QLocale locale, QueryOf queryOf, QObject* parent = nullptr);

    void setPageSize(int rows) { m_pageSize = rows; }
    // The first page of the list's query as it now stands.
    void reload() override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Reads pages until a row passes `test` or the rows end: that row, or -1.
    int findRow(const std::function<bool(const GLHistoryRow&)>& test);

    const std::vector<GLHistoryRow>& rows() const { return m_rows; }
    const GLHistoryRow& rowAt(int row) const { return m_rows.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    qint64 keyAt(int row) const override;
    int rowOfKey(qint64 key) const override;
    int designWidth(int column) const override;

private:
    QVariant display(const GLHistoryRow& row, int column) const;

    store::Database& m_db;
    QLocale m_locale;
    QueryOf m_queryOf;
    HistoryListQuery m_query; // the query the pages read, fixed between reloads
    std::vector<GLHistoryRow> m_rows;
    HistoryPageEnd m_end; // the last row's keys: the next page starts after them
    bool m_atEnd = true;
    int m_pageSize = DefaultPageSize;
};

} // namespace gl
