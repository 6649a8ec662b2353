#pragma once
// What the GL totals and GL budget lists share: one row per account and year, every account at
// least once, by number or by name, filtered by type and year, found and positioned by account;
// the commands that open the other GL windows on the current account.

#include "LedgerYears.h"
#include "ListWindow.h"
#include "RowTableModel.h"

#include <functional>

namespace gl {

class TfrmGLBalancesFilter;
class TfrmGLAccountsFind;

class LedgerYearsList : public ui::ListWindow {
    Q_OBJECT
public:
    enum Column { GLAccount, AccountName, GLYear, OpeningBal, Period1, ColumnCount = Period1 + 12 };
    enum Sort { ByNumber, ByName };

    using Loader =
        std::function<std::vector<LedgerYearRow>(store::Database&, const YearListQuery&)>;
    LedgerYearsList(const ui::WindowContext& context, ui::ListWindowSetup setup, Loader loader,
                    TfrmGLBalancesFilter* filter, QWidget* parent);

    YearListQuery listQuery() const;
    ui::RowTableModel<LedgerYearRow>* model() const { return m_rows; }
    TfrmGLBalancesFilter* yearsFilter() const { return m_filter; }
    TfrmGLAccountsFind* accountsFind() const { return m_find; }
    std::optional<LedgerYearRow> currentYearRow() const;
    // The first row of the account; the first row of the list when it has none. False then.
    bool positionOnAccount(qint64 glAccountID);

    // The access check with the window's right, then the other list on the current account.
    void openOnCurrentAccount(const QString& right, const QString& displayName,
                              const QString& windowId);

protected:
    // The twelve period columns as this list shows a row.
    virtual PeriodAmounts shownPeriods(const LedgerYearRow& row) const = 0;
    // An extra command of the Records menu, the pop-up and the tool bar.
    QAction* addCommand(const QString& text, const char* name);
    std::optional<LedgerYearRow> rowOfKey(qint64 key) const;
    void showEvent(QShowEvent* event) override;

private:
    bool m_widthFitted = false;
    ui::RowTableModel<LedgerYearRow>* m_rows;
    TfrmGLBalancesFilter* m_filter;
    TfrmGLAccountsFind* m_find;
};

} // namespace gl
