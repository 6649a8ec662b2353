#pragma once
// One task type: its name, hourly rate, tax code letters and the sales account its billed time is
// credited to. A new type starts on the company's default sales account.

#include "RecordWindow.h"
#include "TaskTypes.h"

class QLineEdit;

namespace ui {
class AccountEntry;
}

namespace timebilling {

class TfrmTaskType : public ui::RecordWindow {
    Q_OBJECT
public:
    // taskTypeID: nullopt for a new type, which starts as `fresh`.
    TfrmTaskType(const ui::WindowContext& context, std::optional<int> taskTypeID,
                 const TaskTypeRow& fresh = TaskTypeRow{}, QWidget* parent = nullptr);

    QLineEdit* typeName() const { return m_name; }
    QLineEdit* rate() const { return m_rate; }
    QLineEdit* taxCodes() const { return m_taxCodes; }
    ui::AccountEntry* account() const { return m_account; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;

private:
    void load(const TaskTypeRow& row);

    std::optional<TaskTypeRow> m_original;
    QLineEdit* m_name;
    QLineEdit* m_rate;
    QLineEdit* m_taxCodes;
    ui::AccountEntry* m_account;
};

} // namespace timebilling
