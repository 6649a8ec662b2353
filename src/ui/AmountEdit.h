#pragma once
// An amount in a window's field: shown as amounts are shown ("2,500.00", negatives in
// parentheses) while the focus is elsewhere, and as plain digits while it is typed in. Text that
// is no amount stays as typed, for the window's check to name.

#include "AmountText.h"

#include <QLineEdit>

namespace ui {

class AmountEdit : public QLineEdit {
public:
    // field: the field's label, for the message about text that is no amount.
    AmountEdit(const QString& field, const QLocale& locale, QWidget* parent = nullptr);

    void setAmount(const std::optional<core::Money>& amount);
    // What the field holds now, or why its text is no amount.
    TypedAmount typed() const;
    QString field() const { return m_field; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void show(const std::optional<core::Money>& amount, bool typing);

    QString m_field;
    QLocale m_locale;
};

} // namespace ui
