#pragma once
// "GL Budget": each account's budgets by year as typed, every account listed at least once;
// New, Edit and Delete of a budget, Totals and History on the current account, and the GL
// budget report.

#include "LedgerYearsList.h"

namespace gl {

class TfrmGLBudget : public LedgerYearsList {
    Q_OBJECT
public:
    TfrmGLBudget(const ui::WindowContext& context, bool printerIsA4 = false,
                 QWidget* parent = nullptr);

    QAction* totalsAction() const { return m_totals; }
    QAction* historyAction() const { return m_history; }
    void showTotals();
    void showHistory();

protected:
    PeriodAmounts shownPeriods(const LedgerYearRow& row) const override { return row.amounts; }
    // A row without a year opens a new budget for its account.
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    // Only a row with a year holds a budget to delete.
    bool canDelete(qint64 key) const override;
    QString deleteCaption(qint64 key) const override;
    // "Delete <year> budget for '<GLAccount>: <AccountName>'?"
    QString deleteQuestion(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;

private:
    bool m_printerIsA4;
    QAction* m_totals;
    QAction* m_history;
};

} // namespace gl
