#pragma once
// A numeric filter limit with an "All" box: "<All>" while ticked (no limit); unticking shows the
// default number; stepping with the arrows unticks it and jumps from "<All>" to the default.

#include <QWidget>

#include <optional>

class QCheckBox;
class QSpinBox;

namespace ui {

class AllSpinBox : public QWidget {
    Q_OBJECT
public:
    AllSpinBox(int minimum, int maximum, int defaultValue, QWidget* parent = nullptr);

    // nullopt while "All" is ticked.
    std::optional<int> value() const;
    void setValue(std::optional<int> value);
    bool isAll() const;
    QSpinBox* spinBox() const { return m_spin; }
    QCheckBox* allBox() const { return m_all; }
    int defaultValue() const { return m_default; }

private:
    void allToggled(bool all);
    void spinValueChanged(int value);

    QSpinBox* m_spin;
    QCheckBox* m_all;
    int m_default;
};

} // namespace ui
