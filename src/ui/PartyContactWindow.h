#pragma once
// One contact of a party (a vendor or a customer): name, job title, telephone numbers, e-mail and
// notes. Each party's contact window is a thin subclass naming its contact table; a saved contact
// is shown in every open window of its party.

#include "PartyContacts.h"
#include "PhoneFields.h"
#include "RecordWindow.h"

class QLineEdit;
class QToolButton;

namespace ui {

class MemoEdit;

class PartyContactWindow : public RecordWindow {
    Q_OBJECT
public:
    // contact: nullopt for a new contact of the party.
    PartyContactWindow(const WindowContext& context, const reference::PartyContacts& contacts,
                       qint64 partyID, const QString& partyName,
                       const std::optional<reference::PartyContact>& contact,
                       QWidget* parent = nullptr);

    const reference::PartyContacts& contacts() const { return m_contacts; }
    qint64 partyID() const { return m_partyID; }
    // The listed contact as it is stored now; empty when it is no longer there.
    static std::optional<reference::PartyContact> reread(const WindowContext& context,
                                                         const reference::PartyContacts& contacts,
                                                         const reference::PartyContact& listed);
    // A Window (TfrmVContact, TfrmCContact) on the listed contact as it is stored now; null when
    // it is no longer there. Window takes (context, partyID, partyName, contact, parent).
    template <typename Window>
    static Window* openStored(const WindowContext& context,
                              const reference::PartyContacts& contacts, const QString& partyName,
                              const reference::PartyContact& listed, QWidget* parent)
    {
        const std::optional<reference::PartyContact> contact = reread(context, contacts, listed);
        return contact ? new Window(context, contact->partyID, partyName, contact, parent)
                       : nullptr;
    }

    QLineEdit* firstName() const { return m_firstName; }
    QLineEdit* lastName() const { return m_lastName; }
    QLineEdit* jobTitle() const { return m_jobTitle; }
    QLineEdit* businessPhone() const { return m_phones.businessPhone(); }
    QLineEdit* eMail() const { return m_phones.eMail(); }
    QToolButton* eMailButton() const { return m_phones.eMailButton(); }
    MemoEdit* notes() const { return m_notes; }

protected:
    QString recordName() const override;
    SaveResult save() override;

private:
    QWidget* makeGeneralPage();
    void load(const reference::PartyContact& contact);
    reference::PartyContact edited() const;

    const reference::PartyContacts& m_contacts;
    qint64 m_partyID;
    QString m_partyName;
    std::optional<reference::PartyContact> m_original;
    QLineEdit* m_firstName;
    QLineEdit* m_lastName;
    QLineEdit* m_jobTitle;
    PhoneFields m_phones;
    MemoEdit* m_notes;
};

} // namespace ui
