#pragma once
// "Bank Book": a read-only register of what posting carried into a bank's GL account, the latest
// rows with the running balance over every row. Rebuilt from the history on every refresh.

#include "WindowContext.h"

#include <QMainWindow>

#include <optional>

class QTableWidget;

namespace ui {
class LookupComboBox;
}

namespace reference {

class TfrmBankBook : public QMainWindow {
    Q_OBJECT
public:
    enum Column { Date, ChequeNo, Description, Amount, Balance, ColumnCount };

    explicit TfrmBankBook(const ui::WindowContext& context, QWidget* parent = nullptr);

    // Chooses the bank (nullopt: none) and refreshes the register.
    void setBank(std::optional<qint64> bankID);
    void refresh();

    ui::LookupComboBox* bank() const { return m_bank; }
    QTableWidget* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createMenus();

    ui::WindowContext m_context;
    ui::LookupComboBox* m_bank;
    QTableWidget* m_grid;
};

} // namespace reference
