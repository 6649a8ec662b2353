#include "TfrmVContact.h"

#include "MemoEdit.h"
#include "TfrmVendor.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace ap {

namespace {

QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TfrmVContact::TfrmVContact(const ui::WindowContext& context, qint64 vendorID,
                           const QString& vendorName, const std::optional<VendorContact>& contact,
                           QWidget* parent)
    : ui::RecordWindow(context, u"Contact at " + vendorName,
                       contact ? std::optional<qint64>(contact->contactID) : std::nullopt,
                       QSize(420, 360), parent)
    , m_vendorID(vendorID)
    , m_vendorName(vendorName)
    , m_original(contact)
    , m_firstName(textEdit("edtFirstName", 30))
    , m_lastName(textEdit("edtLastName", 30))
    , m_jobTitle(textEdit("edtJobTitle", 40))
    , m_phones(this->context(), this, [this] { return contactFullName(edited()); })
    , m_notes(new ui::MemoEdit)
{
    setObjectName(QStringLiteral("frmVContact"));
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));

    bindField(QStringLiteral("FirstName"), m_firstName);
    bindField(QStringLiteral("LastName"), m_lastName);
    bindField(QStringLiteral("Notes"), m_notes);

    if (m_original)
        load(*m_original);
}

TfrmVContact* TfrmVContact::open(const ui::WindowContext& context, const QString& vendorName,
                                 const VendorContact& listed, QWidget* parent)
{
    for (const VendorContact& contact : listVendorContacts(context.db, listed.vendorID)) {
        if (contact.contactID == listed.contactID)
            return new TfrmVContact(context, contact.vendorID, vendorName, contact, parent);
    }
    return nullptr;
}

QWidget* TfrmVContact::makeGeneralPage()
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

void TfrmVContact::load(const VendorContact& contact)
{
    m_firstName->setText(contact.firstName);
    m_lastName->setText(contact.lastName);
    m_jobTitle->setText(contact.jobTitle);
    m_phones.load(contact);
    m_notes->setPlainText(contact.notes);
}

VendorContact TfrmVContact::edited() const
{
    VendorContact contact = m_original.value_or(VendorContact{});
    contact.vendorID = m_vendorID;
    contact.firstName = m_firstName->text().trimmed();
    contact.lastName = m_lastName->text().trimmed();
    contact.jobTitle = m_jobTitle->text().trimmed();
    m_phones.store(contact);
    contact.notes = m_notes->toPlainText();
    return contact;
}

QString TfrmVContact::recordName() const
{
    const QString fullName = contactFullName(edited());
    return fullName.isEmpty() ? QString() : fullName + u" at " + m_vendorName;
}

ui::RecordWindow::SaveResult TfrmVContact::save()
{
    const ContactSave result = saveVendorContact(context().db, edited(), m_original);
    if (result.problem)
        return *result.problem;
    m_original = result.saved;
    return result.saved.contactID;
}

} // namespace ap
