#pragma once
// A year typed as two digits (0..49 are 2000..2049, 50..99 are 1950..1999) and shown as four.
// Other text is refused when the edit is left, and the year it held stays.

#include "PendingEdit.h"
#include "YearEntry.h"

#include <QLineEdit>

namespace ui {
class Messages;
}

namespace gl {

class YearEdit : public QLineEdit, public ui::PendingEdit {
    Q_OBJECT
public:
    YearEdit(ui::Messages& messages, company::YearField field, QWidget* parent = nullptr);

    // 0 for none.
    int year() const { return m_year; }
    // Shows a stored year; no signal.
    void setYear(int year);
    // The year the edit would hold if it were left now, or nothing when its text is refused.
    std::optional<int> pendingYear() const;

    bool commitPendingEdit() override;

signals:
    void valueEdited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showYear();

    ui::Messages& m_messages;
    company::YearField m_field;
    int m_year = 0;
    bool m_editing = false;
    bool m_refusing = false;
};

} // namespace gl
