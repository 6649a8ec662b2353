#pragma once
// "GL Accounts": the chart of accounts, by number or by name, filtered by type and suspension,
// with the account window, the delete rule, Totals, History and the accounts report.

#include "AccountRules.h"
#include "ListWindow.h"
#include "RowTableModel.h"

namespace gl {

class TfrmGLAccountsFilter;
class TfrmGLAccountsFind;

class TfrmGLAccounts : public ui::ListWindow {
    Q_OBJECT
public:
    enum Column { GLAccount, AccountName, AccountTypeName, ColumnCount };
    enum Sort { ByNumber, ByName };

    // printerIsA4: reports are laid out on A4 rather than the printer's default paper.
    TfrmGLAccounts(const ui::WindowContext& context, bool printerIsA4 = false,
                   QWidget* parent = nullptr);

    // The rows as the window now asks for them: its order and, while it is on, its filter.
    AccountListQuery listQuery() const;
    ui::RowTableModel<GLAccountRow>* model() const { return m_rows; }
    TfrmGLAccountsFilter* accountsFilter() const { return m_filter; }
    TfrmGLAccountsFind* accountsFind() const { return m_find; }
    QAction* totalsAction() const { return m_totals; }
    QAction* historyAction() const { return m_history; }

    // Totals and History: the GL totals or history window on the current account.
    void showTotals();
    void showHistory();

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;

private:
    std::optional<GLAccountRow> rowOfKey(qint64 key) const;
    void openOnCurrent(const QString& right, const QString& displayName, const QString& list);

    bool m_printerIsA4;
    ui::RowTableModel<GLAccountRow>* m_rows;
    TfrmGLAccountsFilter* m_filter;
    TfrmGLAccountsFind* m_find;
    QAction* m_totals;
    QAction* m_history;
};

} // namespace gl
