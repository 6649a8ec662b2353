#pragma once
// The time calculator: six rows of start and stop times, each row's elapsed time, their total and
// the decimal hours the caller takes after OK. Enter walks to the next field; Ctrl+Enter is OK.

#include "TimeCalculator.h"
#include "WindowContext.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace timebilling {

class TfrmTimeCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTimeCalculator(const ui::WindowContext& context, QWidget* parent = nullptr);

    // Before showing: the hours the decimal field starts with.
    void setResult(double hours);
    double result() const { return m_calculator.result(); }

    QLineEdit* start(int row) const { return m_start.at(static_cast<size_t>(row)); }
    QLineEdit* stop(int row) const { return m_stop.at(static_cast<size_t>(row)); }
    QLineEdit* elapsed(int row) const { return m_elapsed.at(static_cast<size_t>(row)); }
    QLineEdit* total() const { return m_total; }
    QLineEdit* decimal() const { return m_decimal; }
    QPushButton* okButton() const { return m_ok; }

    // Leaving a start or stop field: reads its time; a text that is no time is refused with a
    // message and false.
    bool takeField(QLineEdit* field);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTotals();
    int rowOf(QLineEdit* field, bool* isStart) const;

    ui::WindowContext m_context;
    TimeCalculator m_calculator;
    std::array<QLineEdit*, CalculatorRows> m_start{};
    std::array<QLineEdit*, CalculatorRows> m_stop{};
    std::array<QLineEdit*, CalculatorRows> m_elapsed{};
    QLineEdit* m_total;
    QLineEdit* m_decimal;
    QPushButton* m_ok;
    bool m_refusing = false;
};

} // namespace timebilling
