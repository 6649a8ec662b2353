#pragma once
// One contact of a customer: name, job title, telephone numbers, e-mail and notes. A saved contact
// is shown in every open window of its customer.

#include "CustomerContacts.h"
#include "PhoneFields.h"
#include "RecordWindow.h"

class QLineEdit;
class QToolButton;

namespace ui {
class MemoEdit;
}

namespace ar {

class TfrmCContact : public ui::RecordWindow {
    Q_OBJECT
public:
    // contact: nullopt for a new contact of the customer.
    TfrmCContact(const ui::WindowContext& context, qint64 customerID, const QString& customerName,
                 const std::optional<CustomerContact>& contact, QWidget* parent = nullptr);
    qint64 customerID() const { return m_customerID; }
    // The contact as it is stored now; null when it is no longer there.
    static TfrmCContact* open(const ui::WindowContext& context, const QString& customerName,
                              const CustomerContact& listed, QWidget* parent = nullptr);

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
    void load(const CustomerContact& contact);
    CustomerContact edited() const;

    qint64 m_customerID;
    QString m_customerName;
    std::optional<CustomerContact> m_original;
    QLineEdit* m_firstName;
    QLineEdit* m_lastName;
    QLineEdit* m_jobTitle;
    ui::PhoneFields m_phones;
    ui::MemoEdit* m_notes;
};

} // namespace ar
