#pragma once
// "GL Totals": each account's years of GLActual, the opening balance and the twelve periods as
// balances, net changes, or each by its account's type (Auto); Budget and History open those
// windows on the current account, and Print the GL totals report in the window's mode.

#include "LedgerYearsList.h"

class QActionGroup;

namespace gl {

class TfrmGLBalances : public LedgerYearsList {
    Q_OBJECT
public:
    TfrmGLBalances(const ui::WindowContext& context, bool printerIsA4 = false,
                   QWidget* parent = nullptr);

    TotalsMode mode() const { return m_mode; }
    // The Data menu's choice: the list is read again.
    void setMode(TotalsMode mode);
    QAction* modeAction(TotalsMode mode) const;
    QAction* budgetAction() const { return m_budget; }
    QAction* historyAction() const { return m_history; }

    void showBudget();
    void showHistory();

protected:
    PeriodAmounts shownPeriods(const LedgerYearRow& row) const override;
    // Double click and Enter open the history of the row's account.
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64) const override { return {}; }
    std::optional<core::Problem> deleteRow(qint64) override { return std::nullopt; }
    void print() override;

private:
    void createDataMenu();

    bool m_printerIsA4;
    TotalsMode m_mode = TotalsMode::Auto;
    QActionGroup* m_modes = nullptr;
    QAction* m_budget;
    QAction* m_history;
};

} // namespace gl
