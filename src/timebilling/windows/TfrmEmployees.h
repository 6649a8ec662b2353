#pragma once
// "Employees": every employee by name, the employee window, the delete rule (no time sheet, task
// or job of the employee), Phone and E-Mail, and the employees report.

#include "Employees.h"
#include "ListWindow.h"
#include "RowTableModel.h"

namespace timebilling {

class TfrmEmployees : public ui::ListWindow {
    Q_OBJECT
public:
    TfrmEmployees(const ui::WindowContext& context, bool printerIsA4 = false,
                  QWidget* parent = nullptr);

    ui::RowTableModel<EmployeeRow>* model() const { return m_rows; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    QString currentEmail() const override;
    ui::PhoneCall currentPhone() const override;

private:
    std::optional<EmployeeRow> currentEmployee() const;

    bool m_printerIsA4;
    ui::RowTableModel<EmployeeRow>* m_rows;
};

} // namespace timebilling
