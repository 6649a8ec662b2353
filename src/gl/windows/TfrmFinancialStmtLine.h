#pragma once
// The properties of a statement's detail line: its account ranges and the totals it adds into,
// each written as it is entered. It follows the statement window's current line.

#include "FinancialStatements.h"
#include "WindowContext.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTableWidget;

namespace gl {

class TfrmFinancialStmtLine : public QWidget {
    Q_OBJECT
public:
    TfrmFinancialStmtLine(const ui::WindowContext& context, QWidget* parent = nullptr);

    // The line to show; a line that is not a detail line hides the pages.
    void showLine(const StatementLine& line);

    QTableWidget* rangeGrid() const { return m_ranges; }
    QListWidget* totalList() const { return m_totals; }
    void appendRange();
    void deleteCurrentRange();
    void pickAccount();

private:
    void rangeEdited(int row);
    void totalToggled(QListWidgetItem* item);

    ui::WindowContext m_context;
    StatementLine m_line;
    QTabWidget* m_pages;
    QTableWidget* m_ranges;
    QListWidget* m_totals;
    bool m_loading = false;
};

} // namespace gl
