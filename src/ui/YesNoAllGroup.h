#pragma once
// A filter dialog's three-way choice: "Yes", "No" or "All" (no condition).

#include <QGroupBox>

class QRadioButton;

namespace ui {

enum class YesNoAll { Yes, No, All };

class YesNoAllGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit YesNoAllGroup(const QString& title, QWidget* parent = nullptr);

    YesNoAll choice() const;
    void setChoice(YesNoAll choice);
    QRadioButton* button(YesNoAll choice) const;

private:
    QRadioButton* m_yes;
    QRadioButton* m_no;
    QRadioButton* m_all;
};

} // namespace ui
