#pragma once
// A date field: "dd mmm yy" while it is not being edited, the two-digit entry mask in the
// locale's order and separator while it is (four digits outside 1950 to 2049). "+" and "-" move a
// day; Ctrl+Enter, a double click or the button open the calendar. Text that is no date is refused
// and the old value kept.

#include "PendingEdit.h"
#include "WindowContext.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;
class QToolButton;

namespace ui {

class DateEdit : public QWidget, public PendingEdit {
    Q_OBJECT
public:
    explicit DateEdit(const WindowContext& context, QWidget* parent = nullptr);
    ~DateEdit() override;

    std::optional<QDate> date() const { return m_date; }
    // Shows the value; no question, no signal.
    void setDate(std::optional<QDate> date);
    // Optional dates take the empty mask as null; required ones refuse it.
    void setAllowEmpty(bool allow) { m_allowEmpty = allow; }
    bool allowEmpty() const { return m_allowEmpty; }
    // The field's label: the calendar's caption.
    void setLabel(const QString& label) { m_label = label; }

    bool commitPendingEdit() override;
    void openCalendar();
    bool isEditing() const { return m_editing; }

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_button; }
    // "!99/99/00" in the locale's order and separator, as a QLineEdit input mask; four digits
    // of year while the date held is outside 1950 to 2049.
    QString inputMask() const;
    // The date as typed in the mask: "03/14/26" month-first, "14/03/26" day-first,
    // "01/01/2050" outside 1950 to 2049.
    QString editText(const QDate& date) const;

signals:
    void valueEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void beginEditing();
    void endEditing();
    void assign(std::optional<QDate> date);
    void showValue();
    void step(int days);
    bool showsFourDigitYear() const;
    // The box still shows the date held, untouched.
    bool showsHeldDate() const;
    // A click or a digit where the mask takes nothing more goes to its first blank place.
    void keepCursorOnTheMask(bool clicked);
    TfrmCalendar& calendar();

    WindowContext m_context;
    QLineEdit* m_edit;
    QToolButton* m_button;
    std::optional<QDate> m_date;
    bool m_allowEmpty = false;
    bool m_editing = false;
    bool m_refusing = false;
    QString m_label;
    std::unique_ptr<TfrmCalendar> m_ownCalendar;
};

} // namespace ui
