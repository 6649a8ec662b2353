#pragma once
// One employee: name, job title, telephone numbers with their dial buttons, e-mail and notes. The
// check, the save and the new identifier come from the employee rules.

#include "Employees.h"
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
    QLineEdit* businessPhone() const { return m_businessPhone; }
    QLineEdit* eMail() const { return m_eMail; }
    QToolButton* eMailButton() const { return m_eMailButton; }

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
    QLineEdit* m_businessPhone;
    QLineEdit* m_businessPhoneExt;
    QLineEdit* m_businessPhone2;
    QLineEdit* m_businessPhone2Ext;
    QLineEdit* m_homePhone;
    QLineEdit* m_fax;
    QLineEdit* m_cellular;
    QLineEdit* m_pager;
    QLineEdit* m_eMail;
    QToolButton* m_eMailButton;
    ui::MemoEdit* m_notes;
};

} // namespace timebilling
