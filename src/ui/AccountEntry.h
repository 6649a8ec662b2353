#pragma once
// The entry of a GL account: an edit for the account number, a lookup of account names (with
// their numbers) keyed by GLAccountID, and a button that opens the account list on the account.

#include "PendingEdit.h"
#include "WindowContext.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

namespace ui {

class LookupComboBox;

class AccountEntry : public QWidget, public PendingEdit {
    Q_OBJECT
public:
    explicit AccountEntry(const WindowContext& context, QWidget* parent = nullptr);

    std::optional<qint64> accountId() const { return m_accountId; }
    // Shows a stored account as the record holds it; no check, no signal.
    void loadAccountId(std::optional<qint64> id);
    // Any assignment by the window: an id that is not an account is refused with "GL Account
    // not found" and the old value stays. True when taken.
    bool assignAccountId(std::optional<qint64> id);

    // Leaving the number edit: its text becomes the account (or the text is refused).
    bool commitPendingEdit() override;
    void openAccountList();

    QLineEdit* numberEdit() const { return m_number; }
    LookupComboBox* nameLookup() const { return m_name; }
    QToolButton* listButton() const { return m_button; }

signals:
    void valueEdited();
    void accountChanged(std::optional<qint64> id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAccount();
    void setAccount(std::optional<qint64> id);
    QString storedNumber() const;

    WindowContext m_context;
    QLineEdit* m_number;
    LookupComboBox* m_name;
    QToolButton* m_button;
    std::optional<qint64> m_accountId;
    bool m_refusing = false;
};

} // namespace ui
