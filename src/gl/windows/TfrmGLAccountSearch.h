#pragma once
// "GL Account": the modal account picker of the line grids and statement lines. Typing in either
// search edit moves to the first account whose number (exactly) or name (ignoring case) begins
// with the text; a key that matches nothing beeps and is discarded.

#include "AccountRules.h"
#include "RowTableModel.h"
#include "WindowContext.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gl {

class TfrmGLAccountSearch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGLAccountSearch(const ui::WindowContext& context, QWidget* parent = nullptr);

    // A restriction to one account type (a code 1..5), or none.
    void setTypeRestriction(std::optional<int> accountType);
    std::optional<int> typeRestriction() const { return m_query.accountType; }
    // The account to show first; the first account when it is not in the list.
    void positionOnId(int glAccountID);
    void positionOnNumber(const QString& glAccount);

    std::optional<GLAccountRow> currentAccount() const;

    // The line grids' use: no restriction, positioned on the line's account; the chosen
    // account's identifier after OK.
    static std::optional<int> pickAccount(const ui::WindowContext& context, QWidget* parent,
                                          std::optional<int> current);

    QLineEdit* numberEdit() const { return m_number; }
    QLineEdit* nameEdit() const { return m_name; }
    QComboBox* typeCombo() const { return m_type; }
    QTableView* grid() const { return m_grid; }
    QPushButton* okButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload(AccountOrder order);
    void goToRow(int row);
    // The typed character added to the edit's text: positions on the match, or refuses it.
    bool searchTyped(QLineEdit* edit, AccountOrder order, const QString& typed);
    void typeChosen(int index);

    ui::WindowContext m_context;
    AccountListQuery m_query;
    ui::RowTableModel<GLAccountRow>* m_model;
    QLineEdit* m_number;
    QLineEdit* m_name;
    QComboBox* m_type;
    QTableView* m_grid;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_showingType = false;
};

} // namespace gl
