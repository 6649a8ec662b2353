#pragma once
// One salesman: name, job title, telephone numbers, e-mail and notes. The check, the save and the
// new identifier come from the salesman rules.

#include "PhoneFields.h"
#include "RecordWindow.h"
#include "Salesmen.h"

class QLineEdit;
class QToolButton;

namespace ui {
class MemoEdit;
}

namespace reference {

class TfrmSalesman : public ui::RecordWindow {
    Q_OBJECT
public:
    // salesmanID: nullopt for a new salesman.
    TfrmSalesman(const ui::WindowContext& context, std::optional<int> salesmanID,
                 QWidget* parent = nullptr);

    QLineEdit* firstName() const { return m_firstName; }
    QLineEdit* lastName() const { return m_lastName; }
    QLineEdit* jobTitle() const { return m_jobTitle; }
    QLineEdit* businessPhone() const { return m_phones.businessPhone(); }
    QLineEdit* eMail() const { return m_phones.eMail(); }
    QToolButton* eMailButton() const { return m_phones.eMailButton(); }
    ui::MemoEdit* notes() const { return m_notes; }

protected:
    QString recordName() const override;
    SaveResult save() override;

private:
    QWidget* makeGeneralPage();
    void load(const SalesmanRow& contact);
    SalesmanRow edited() const;

    std::optional<SalesmanRow> m_original;
    QLineEdit* m_firstName;
    QLineEdit* m_lastName;
    QLineEdit* m_jobTitle;
    ui::PhoneFields m_phones;
    ui::MemoEdit* m_notes;
};

} // namespace reference
