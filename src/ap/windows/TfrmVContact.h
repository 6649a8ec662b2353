#pragma once
// One contact of a vendor: name, job title, telephone numbers, e-mail and notes. A saved contact
// is shown in every open window of its vendor.

#include "PhoneFields.h"
#include "RecordWindow.h"
#include "VendorContacts.h"

class QLineEdit;
class QToolButton;

namespace ui {
class MemoEdit;
}

namespace ap {

class TfrmVContact : public ui::RecordWindow {
    Q_OBJECT
public:
    // contact: nullopt for a new contact of the vendor.
    TfrmVContact(const ui::WindowContext& context, qint64 vendorID, const QString& vendorName,
                 const std::optional<VendorContact>& contact, QWidget* parent = nullptr);
    qint64 vendorID() const { return m_vendorID; }
    // The contact as it is stored now; null when it is no longer there.
    static TfrmVContact* open(const ui::WindowContext& context, const QString& vendorName,
                              const VendorContact& listed, QWidget* parent = nullptr);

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
    void load(const VendorContact& contact);
    VendorContact edited() const;

    qint64 m_vendorID;
    QString m_vendorName;
    std::optional<VendorContact> m_original;
    QLineEdit* m_firstName;
    QLineEdit* m_lastName;
    QLineEdit* m_jobTitle;
    ui::PhoneFields m_phones;
    ui::MemoEdit* m_notes;
};

} // namespace ap
