#pragma once
// "GL History": the rows of GLHist with their accounts in seven orders, filtered by account,
// type, year and period; Source opens the document or voucher behind a row and JV its voucher,
// each after the access check of the window it opens.

#include "GLHistory.h"
#include "ListWindow.h"

#include <functional>
#include <map>

namespace ui {
class FrozenColumns;
}

namespace gl {

class GLHistoryModel;
class TfrmGLAccountsFind;
class TfrmGLHistoryFilter;

class TfrmGLHistory : public ui::ListWindow {
    Q_OBJECT
public:
    TfrmGLHistory(const ui::WindowContext& context, bool printerIsA4 = false,
                  QWidget* parent = nullptr);

    HistoryListQuery listQuery() const;
    GLHistoryModel* model() const { return m_rows; }
    TfrmGLHistoryFilter* historyFilter() const { return m_filter; }
    TfrmGLAccountsFind* accountsFind() const { return m_find; }
    QAction* sourceAction() const { return m_source; }
    QAction* jvAction() const { return m_jv; }
    // Period, date and JV number stay in place while the rest scrolls sideways.
    ui::FrozenColumns* frozenColumns() const { return m_frozen; }
    std::optional<GLHistoryRow> currentHistoryRow() const;

    // The window of a kind of source document: the right it needs, its name in a refusal, and
    // what opens it on a key. A kind without an opener is told it cannot be opened.
    using Opener = std::function<void(qint64)>;
    void setSourceOpener(SourceKind kind, Opener open);

    // From another window: the filter reset to this account alone and switched on.
    void showAccount(qint64 glAccountID);
    // The first row of the account (pages read as needed); false when it has none.
    bool positionOnAccount(qint64 glAccountID);

    void openSource();
    void openVoucher();

protected:
    // Double click and Enter: Source.
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64) const override { return {}; }
    std::optional<core::Problem> deleteRow(qint64) override { return std::nullopt; }
    void print() override;

private:
    void open(const SourceDocument& document);
    void updateDrillDowns();

    bool m_printerIsA4;
    GLHistoryModel* m_rows;
    TfrmGLHistoryFilter* m_filter;
    TfrmGLAccountsFind* m_find;
    QAction* m_source;
    QAction* m_jv;
    ui::FrozenColumns* m_frozen;
    std::map<SourceKind, Opener> m_openers;
};

} // namespace gl
