#pragma once
// "Task Types": every task type by name with its rate and tax codes, the task type window, the
// delete rule (no task of the type) and the task types report.

#include "ListWindow.h"
#include "RowTableModel.h"
#include "TaskTypes.h"

namespace timebilling {

class TfrmTaskTypes : public ui::ListWindow {
    Q_OBJECT
public:
    TfrmTaskTypes(const ui::WindowContext& context, bool printerIsA4 = false,
                  QWidget* parent = nullptr);

    ui::RowTableModel<TaskTypeRow>* model() const { return m_rows; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;

private:
    bool m_printerIsA4;
    ui::RowTableModel<TaskTypeRow>* m_rows;
};

} // namespace timebilling
