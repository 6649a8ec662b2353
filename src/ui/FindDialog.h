#pragma once
// The find dialog of a list kind, created once and kept: a number edit looked up exactly as it
// is typed and a name lookup; OK positions the list on the row. Document lists override the
// number look-up (their number is the document's, the lookup is the party).

#include "LookupTable.h"
#include "WindowContext.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace ui {

class LookupComboBox;

class FindDialog : public QDialog {
    Q_OBJECT
public:
    // numberLabel: "Customer no." (also the start of the not-found message).
    FindDialog(const WindowContext& context, const QString& caption, const QString& numberLabel,
               const QString& nameLabel, LookupTable table, QWidget* parent = nullptr);

    // The list's positioning on a key; false when the list does not hold the row.
    void setPositioner(std::function<bool(qint64)> positioner);

    QLineEdit* numberEdit() const { return m_number; }
    LookupComboBox* nameLookup() const { return m_name; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // The leave-the-edit check: an unknown number is reported, its text selected and the name
    // cleared. True when the edit is empty or names a row.
    bool checkNumber();

protected:
    // The row OK positions the list on: by default the name lookup's; document lists combine
    // the party and the document number.
    virtual std::optional<qint64> chosenKey() const;
    virtual std::optional<qint64> idOfNumber(const QString& number) const;
    virtual QString numberOfId(qint64 id) const;
    virtual QString nameOfId(qint64 id) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void numberTyped();
    void nameChosen(std::optional<qint64> id);
    void accept() override;

    WindowContext m_context;
    QString m_numberLabel;
    QLineEdit* m_number;
    LookupComboBox* m_name;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::function<bool(qint64)> m_positioner;
    bool m_checking = false;
};

} // namespace ui
