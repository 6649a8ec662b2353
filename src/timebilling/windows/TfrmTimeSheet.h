#pragma once
// One time sheet: employee, customer, the customer's jobs and the job's tasks (narrowed as the
// choices change), date, hours with the calculator and the running timer, notes. A billed sheet
// shows "BILLED" and its invoice number and cannot be changed.

#ifndef Q_MOC_RUN
#include "NumberText.h"
#include "TimeSheets.h"
#endif
#include "RecordWindow.h"
#include "TimeSheetTimer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

namespace ui {
class DateEdit;
class LookupComboBox;
class MemoEdit;
} // namespace ui

namespace timebilling {

class TfrmTimeCalculator;

class TfrmTimeSheet : public ui::RecordWindow {
    Q_OBJECT
public:
    // original: nullopt for a new sheet, which starts as `start`.
    TfrmTimeSheet(const ui::WindowContext& context, const TimeSheet& start,
                  const std::optional<TimeSheet>& original, QWidget* parent = nullptr);

    ui::LookupComboBox* employee() const { return m_employee; }
    ui::LookupComboBox* customer() const { return m_customer; }
    QComboBox* job() const { return m_job; }
    QComboBox* task() const { return m_task; }
    ui::DateEdit* workDate() const { return m_date; }
    QLineEdit* hours() const { return m_hours; }
    QToolButton* calculatorButton() const { return m_calculatorButton; }
    QToolButton* timerButton() const { return m_timerButton; }
    QLabel* billedLabel() const { return m_billed; }
    QLineEdit* invoiceNo() const { return m_invoiceNo; }
    QTimer* ticker() const { return m_ticker; }

    // Tests set the clock the timer reads; the program uses the system clock.
    void setClock(TimeSheetTimer::Clock clock);
    void toggleTimer();
    bool timerRunning() const { return m_timer.running(); }
    // One second of the running timer (the ticker's timeout): the hours so far, truncated.
    void tick();
    // The calculator, modal; OK puts its decimal hours on the sheet.
    void showCalculator();
    // Tests answer the calculator themselves: given the dialog set up, true for OK.
    void setCalculatorRunner(std::function<bool(TfrmTimeCalculator&)> runner)
    {
        m_runCalculator = std::move(runner);
    }

    // The sheet as the widgets hold it.
    TimeSheet edited() const;

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    bool confirmSave() override;
    SaveResult save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void showSheet(const TimeSheet& sheet);
    void customerChosen(std::optional<qint64> id);
    void jobChosen();
    void fillJobs(std::optional<qint64> customerID);
    void fillTasks(std::optional<qint64> jobID);
    void stopTimer();
    void showHours(std::optional<double> hours);
    core::TypedValue<double> hoursTyped() const;
    std::optional<double> typedHours() const; // nothing also for text that is no number
    void makeReadOnly();

    std::optional<TimeSheet> m_original;
    TimeSheet m_start;
    std::optional<qint64> m_customerID;
    std::optional<qint64> m_jobID;
    ui::LookupComboBox* m_employee;
    ui::LookupComboBox* m_customer;
    QComboBox* m_job;
    QComboBox* m_task;
    ui::DateEdit* m_date;
    QLineEdit* m_hours;
    QToolButton* m_calculatorButton;
    QToolButton* m_timerButton;
    ui::MemoEdit* m_notes;
    QLabel* m_billed;
    QLineEdit* m_invoiceNo;
    QTimer* m_ticker;
    TimeSheetTimer m_timer;
    int m_ticks = 0;
    std::function<bool(TfrmTimeCalculator&)> m_runCalculator;
};

} // namespace timebilling
