#pragma once
// The properties of a statement's detail line: its account ranges and the totals it adds into,
// each row written as it is left. It follows the statement window's current line, stays on top
// at the top right of the screen; OK keeps the row being edited, Cancel drops it and is disabled
// once a row was written.

#include "FinancialStatements.h"
#include "WindowContext.h"

#include <QWidget>

class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ui {
class EditedRows;
}

namespace gl {

class TfrmFinancialStmtLine : public QWidget {
    Q_OBJECT
public:
    TfrmFinancialStmtLine(const ui::WindowContext& context, QWidget* parent = nullptr);

    // The line to show; a line that is not a detail line hides the pages.
    void showLine(const StatementLine& line);

    QTabWidget* pages() const { return m_pages; }
    QTableWidget* rangeGrid() const { return m_ranges; }
    QTableWidget* totalGrid() const { return m_totals; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    void appendRange();
    void deleteCurrentRange();
    void appendTotal();
    void deleteCurrentTotal();
    // The account picker on the current range cell; OK there puts its number into the cell.
    void pickAccount();
    // The total lines of the statement, in line order: the Totals cells' drop-down.
    const std::vector<StatementLine>& totalLines() const { return m_totalLines; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A changed row written; false when refused (the stored rows show again).
    bool rangeEdited(int row);
    bool totalEdited(int row);
    void markWritten();
    // Enter: the next column, the next row, or a new row after the last.
    void moveOn(QTableWidget* grid);
    // The cell editor open in either grid: written (OK) or dropped (Cancel).
    void finishEditing(bool keep);

    ui::WindowContext m_context;
    StatementLine m_line;
    std::vector<StatementLine> m_totalLines;
    QTabWidget* m_pages;
    QTableWidget* m_ranges;
    QTableWidget* m_totals;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ui::EditedRows* m_rangeEdits = nullptr;
    ui::EditedRows* m_totalEdits = nullptr;
    bool m_loading = false;
    bool m_cancelling = false;
    bool m_placed = false;
};

} // namespace gl
