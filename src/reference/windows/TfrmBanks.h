#pragma once
// "Banks": every bank by name with its currency, the bank window, the delete rule (cheques and
// payments drawn on it), the banks report and the ways into the bank book and the bank's
// reconciliation.

#include "BankRules.h"
#include "ListWindow.h"
#include "RowTableModel.h"

namespace reference {

class TfrmBanks : public ui::ListWindow {
    Q_OBJECT
public:
    enum Column { BankName, CurrencyName, ColumnCount };

    // printerIsA4: reports are laid out on A4 rather than the printer's default paper.
    TfrmBanks(const ui::WindowContext& context, bool printerIsA4 = false,
              QWidget* parent = nullptr);

    ui::RowTableModel<BankListRow>* model() const { return m_rows; }
    QAction* bankBookAction() const { return m_bankBook; }
    // Bank Book: the current bank's book, or the default bank's on an empty list.
    void showBankBook();
    QAction* reconciliationAction() const { return m_reconciliation; }
    // Bank Reconciliation: the current bank's statement, or the default bank's on an empty list.
    void showReconciliation();

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;

private:
    // The bank book or the reconciliation window (by instance name) on the current bank, or the
    // default bank's on an empty list, after the "BankBook" access check.
    void openOnCurrentBank(const QString& window);

    bool m_printerIsA4;
    ui::RowTableModel<BankListRow>* m_rows;
    QAction* m_bankBook;
    QAction* m_reconciliation;
};

} // namespace reference
