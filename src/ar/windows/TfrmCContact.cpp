#include "TfrmCContact.h"

#include "MemoEdit.h"
#include "TfrmCustomer.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace ar {

namespace {

QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TfrmCContact::TfrmCContact(const ui::WindowContext& context, qint64 customerID,
                           const QString& customerName,
                           const std::optional<CustomerContact>& contact, QWidget* parent)
    : ui::RecordWindow(context, u"Contact at " + customerName,
                       contact ? std::optional<qint64>(contact->contactID) : std::nullopt,
                       QSize(420, 360), parent)
    , m_customerID(customerID)
    , m_customerName(customerName)
    , m_original(contact)
    , m_firstName(textEdit("edtFirstName", 30))
    , m_lastName(textEdit("edtLastName", 30))
    , m_jobTitle(textEdit("edtJobTitle", 40))
    , m_phones(this->context(), this, [this] { return contactFullName(edited()); })
    , m_notes(new ui::MemoEdit)
{
    setObjectName(QStringLiteral("frmCContact"));
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));

    bindField(QStringLiteral("FirstName"), m_firstName);
    bindField(QStringLiteral("LastName"), m_lastName);
    bindField(QStringLiteral("Notes"), m_notes);

    if (m_original)
        load(*m_original);
}

TfrmCContact* TfrmCContact::open(const ui::WindowContext& context, const QString& customerName,
                                 const CustomerContact& listed, QWidget* parent)
{
    for (const CustomerContact& contact : listCustomerContacts(context.db, listed.customerID)) {
        if (contact.contactID == listed.contactID)
            return new TfrmCContact(context, contact.customerID, customerName, contact, parent);
    }
    return nullptr;
}

QWidget* TfrmCContact::makeGeneralPage()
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

void TfrmCContact::load(const CustomerContact& contact)
{
    m_firstName->setText(contact.firstName);
    m_lastName->setText(contact.lastName);
    m_jobTitle->setText(contact.jobTitle);
    m_phones.load(contact);
    m_notes->setPlainText(contact.notes);
}

CustomerContact TfrmCContact::edited() const
{
    CustomerContact contact = m_original.value_or(CustomerContact{});
    contact.customerID = m_customerID;
    contact.firstName = m_firstName->text().trimmed();
    contact.lastName = m_lastName->text().trimmed();
    contact.jobTitle = m_jobTitle->text().trimmed();
    m_phones.store(contact);
    contact.notes = m_notes->toPlainText();
    return contact;
}

QString TfrmCContact::recordName() const
{
    const QString fullName = contactFullName(edited());
    return fullName.isEmpty() ? QString() : fullName + u" at " + m_customerName;
}

ui::RecordWindow::SaveResult TfrmCContact::save()
{
    const ContactSave result = saveCustomerContact(context().db, edited(), m_original);
    if (result.problem)
        return *result.problem;
    m_original = result.saved;
    return result.saved.contactID;
}

} // namespace ar
