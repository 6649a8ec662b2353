#pragma once
// One employee: name, job title, telephone numbers with their dial buttons, e-mail and notes. The
// check, the save and the new identifier come from the employee rules.

#include "Employees.h"
#include "PhoneFields.h"
#include "RecordWindow.h"

class QLineEdit;
class QToolButton;

namespace ui {
class MemoEdit;
}

namespace timebilling {

class TfrmEmployee : public ui::RecordWindow {
    Q_OBJECT
public:
    // employeeID: nullopt for a new employee.
    TfrmEmployee(const ui::WindowContext& context, std::optional<int> employeeID,
                 QWidget* parent = nullptr);

    QLineEdit* employeeName() const { return m_name; }
    QLineEdit* businessPhone() const { return m_phones.businessPhone(); }
    QLineEdit* eMail() const { return m_phones.eMail(); }
    QToolButton* eMailButton() const { return m_phones.eMailButton(); }

protected:
    QString recordName() const override;
    SaveResult save() override;

private:
    QWidget* makeGeneralPage();
    void load(const EmployeeRow& row);
    EmployeeRow edited() const;

    std::optional<EmployeeRow> m_original;
    QLineEdit* m_name;
    QLineEdit* m_jobTitle;
    ui::PhoneFields m_phones;
    ui::MemoEdit* m_notes;
};

} // namespace timebilling
