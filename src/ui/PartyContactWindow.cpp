/*
 * Edits one contact of a party in a record window with two pages: General holds the name, job
 * title and phone fields, and Notes holds a memo. load copies a stored contact into the widgets.
 * edited builds a contact from the widgets on top of the original. save hands that contact to the
 * PartyContacts store, then keeps the saved row as the new original. reread finds the contact
 * again in its party's list.
 */
#include "PartyContactWindow.h"

#include "MemoEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace ui {

namespace {

// Builds an unparented line edit; the form layout that later receives it takes ownership of it.
QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

PartyContactWindow::PartyContactWindow(const WindowContext& context,
                                       const reference::PartyContacts& contacts, qint64 partyID,
                                       const QString& partyName,
                                       const std::optional<reference::PartyContact>& contact,
                                       QWidget* parent)
    : RecordWindow(context, u"Contact at " + partyName,
                   contact ? std::optional<qint64>(contact->contactID) : std::nullopt,
                   QSize(420, 360), parent)
    , m_contacts(contacts)
    , m_partyID(partyID)
    , m_partyName(partyName)
    , m_original(contact)
    , m_firstName(textEdit("edtFirstName", 30))
    , m_lastName(textEdit("edtLastName", 30))
    , m_jobTitle(textEdit("edtJobTitle", 40))
    , m_phones(this->context(), this, [this] { return contactFullName(edited()); })
    , m_notes(new MemoEdit)
{
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));

    bindField(QStringLiteral("FirstName"), m_firstName);
    bindField(QStringLiteral("LastName"), m_lastName);
    bindField(QStringLiteral("Notes"), m_notes);

    // For a new contact, every field stays empty.
    if (m_original)
        load(*m_original);
}

std::optional<reference::PartyContact>
PartyContactWindow::reread(const WindowContext& context, const reference::PartyContacts& contacts,
                           const reference::PartyContact& listed)
{
    // Reads the whole contact list of the listed contact's party and matches on contactID. If
    // nothing matches, for example because the row was removed meanwhile, the result is nullopt.
    for (const reference::PartyContact& contact : contacts.list(context.db, listed.partyID)) {
        if (contact.contactID == listed.contactID)
            return contact;
    }
    return std::nullopt;
}

QWidget* PartyContactWindow::makeGeneralPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);

    auto* name = new QGroupBox(QStringLiteral("Name"));
    auto* nameForm = new QFormLayout(name);
    nameForm->addRow(QStringLiteral("First &Name:"), m_firstName);
    nameForm->addRow(QStringLiteral("La&st:"), m_lastName);
    form->addRow(name);
    form->addRow(QStringLiteral("&Job Title:"), m_jobTitle);

    m_phones.addRows(form);
    return page;
}

void PartyContactWindow::load(const reference::PartyContact& contact)
{
    m_firstName->setText(contact.firstName);
    m_lastName->setText(contact.lastName);
    m_jobTitle->setText(contact.jobTitle);
    m_phones.load(contact);
    m_notes->setPlainText(contact.notes);
}

reference::PartyContact PartyContactWindow::edited() const
{
    // Starting from the original keeps its ID and any field this window does not edit; a new
    // contact starts from a default-built one.
    reference::PartyContact contact = m_original.value_or(reference::PartyContact{});
    // The window's party ID is always written, so a new contact is attached to the party the
    // window was opened for.
    contact.partyID = m_partyID;
    // The names and job title are trimmed, while the notes keep their text as typed.
    contact.firstName = m_firstName->text().trimmed();
    contact.lastName = m_lastName->text().trimmed();
    contact.jobTitle = m_jobTitle->text().trimmed();
    m_phones.store(contact);
    contact.notes = m_notes->toPlainText();
    return contact;
}

QString PartyContactWindow::recordName() const
{
    // A full name X gives "X at " followed by the party name. An empty full name gives an empty
    // record name rather than a bare " at " plus the party.
    const QString fullName = contactFullName(edited());
    return fullName.isEmpty() ? QString() : fullName + u" at " + m_partyName;
}

RecordWindow::SaveResult PartyContactWindow::save()
{
    // The store gets both the edits and the original they started from. If it reports a problem,
    // that problem becomes the SaveResult and m_original is left unchanged.
    const reference::ContactSave result = m_contacts.save(context().db, edited(), m_original);
    if (result.problem)
        return *result.problem;
    // The saved row becomes the original, so the next edited() builds on it and carries the
    // contact ID the store returned.
    m_original = result.saved;
    return result.saved.contactID;
}

} // namespace ui
