#pragma once
// A financial statement layout: its title and column format, and its lines in a grid. Each
// header or line is written as it is left, so Cancel can only drop the edit in progress and is
// disabled once anything was written. Lines move up and down, are added and deleted; the
// properties of a detail line open beside it.

#include "FinancialStatements.h"
#include "WindowContext.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class EditedRows;
}

namespace gl {

class TfrmFinancialStmtLine;

class TfrmFinancialStmt : public QWidget {
    Q_OBJECT
public:
    // stmtID: nullopt for a new statement.
    TfrmFinancialStmt(const ui::WindowContext& context, std::optional<qint64> stmtID,
                      QWidget* parent = nullptr);
    ~TfrmFinancialStmt() override;

    // Reverse Sign: a check box; Enter goes from Type to the next line past it, as the lines are
    // typed mostly without it.
    enum Column { HeadingColumn, TypeColumn, ReverseSignColumn, ColumnCount };

    QLineEdit* titleEdit() const { return m_title; }
    QComboBox* formatBox() const { return m_format; }
    QTableWidget* lineGrid() const { return m_grid; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* propertiesButton() const { return m_properties; }
    QPushButton* helpButton() const { return m_help; }
    std::optional<qint64> stmtID() const;

    // The header written when changed; false when refused (the message was shown).
    bool saveHeader();
    // The grid's current line written; false when refused (the grid shows the stored line).
    bool saveCurrentLine();
    void appendLine();
    void deleteCurrentLine();
    void moveCurrentLine(bool up);
    void openProperties();
    // OK: header and current line written, the statement list told, closed.
    bool runOk();

signals:
    void saved(qint64 stmtID);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void showLines(int currentSeq = 0);
    void markWritten();
    int currentSeq() const;
    int seqOfRow(int row) const;
    bool saveRow(int row);
    void showRefusedLine(int row, int seq);
    void enterGrid();
    void moveOn();
    void updateCaption();
    void updateButtons();

    ui::WindowContext m_context;
    Statement m_statement;
    std::optional<qint64> m_storedID; // none until the statement is stored
    QLineEdit* m_title;
    QComboBox* m_format;
    QTableWidget* m_grid;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_properties;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    QPointer<TfrmFinancialStmtLine> m_propertiesWindow;
    ui::EditedRows* m_editedRows = nullptr;
    bool m_loading = false;
    bool m_closing = false;
};

} // namespace gl
