#pragma once
// The filter dialog of a list kind, created once and kept: lookups, "Yes"/"No"/"All" groups and
// limits with an "All" box, in the order the concrete dialog adds them. OK with nothing set
// switches the list's filter off; Cancel puts back what the dialog showed when it opened.

#include "LookupTable.h"
#include "WindowContext.h"
#include "YesNoAllGroup.h"

#include <QDialog>

#include <optional>
#include <vector>

class QFormLayout;
class QHBoxLayout;
class QPushButton;

namespace ui {

class AllSpinBox;
class LookupComboBox;

class FilterDialog : public QDialog {
    Q_OBJECT
public:
    FilterDialog(const WindowContext& context, const QString& caption, QWidget* parent = nullptr);

    // field: the row's field the part tests, for the expression form. numberEdit: an edit shown
    // before the lookup on its row (an account's number).
    LookupComboBox* addLookup(const QString& label, LookupTable table, const QString& field,
                              QWidget* numberEdit = nullptr);
    YesNoAllGroup* addChoice(const QString& title, const QString& field);
    // op: how the field compares with the number, e.g. " >= ".
    AllSpinBox* addLimit(const QString& label, const QString& field, int minimum, int maximum,
                         int defaultValue, const QString& op = QStringLiteral(" = "));

    // Every lookup empty, every choice "All", every limit "<All>".
    bool isEmpty() const;
    // "(CurrencyID = 3) AND (Suspended = false)": the parts that are set, in the dialog's order.
    QString expression() const;
    virtual void reset();

    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* resetButton() const { return m_reset; }

signals:
    // OK: true when any part is set.
    void applied(bool filterOn);

protected:
    void showEvent(QShowEvent* event) override;
    // A dialog with parts of its own adds them to OK and Cancel.
    void accept() override;
    void reject() override;

private:
    enum class PartKind { Lookup, Choice, Limit };
    struct Part {
        PartKind kind;
        QString field;
        QString op;
        LookupComboBox* lookup = nullptr;
        YesNoAllGroup* choice = nullptr;
        AllSpinBox* limit = nullptr;
    };
    struct PartValue {
        std::optional<qint64> id;
        YesNoAll choice = YesNoAll::All;
        std::optional<int> limit;
    };

    std::vector<PartValue> values() const;
    void setValues(const std::vector<PartValue>& values);

    WindowContext m_context;
    std::vector<Part> m_parts;
    std::vector<PartValue> m_shownValues;
    QFormLayout* m_form;
    QHBoxLayout* m_groups;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_reset;
};

} // namespace ui
