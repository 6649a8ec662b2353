#include "TfrmCContact.h"

#include "AddressUrls.h"
#include "MemoEdit.h"
#include "PhoneDialer.h"
#include "TfrmCustomer.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace ar {

namespace {

QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QToolButton* rowButton(const QString& name, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(toolTip);
    button->setEnabled(false);
    return button;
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
    , m_businessPhone(textEdit("edtBusinessPhone", 20))
    , m_businessPhoneExt(textEdit("edtBusinessPhoneExt", 10))
    , m_businessPhone2(textEdit("edtBusinessPhone2", 20))
    , m_businessPhone2Ext(textEdit("edtBusinessPhone2Ext", 10))
    , m_homePhone(textEdit("edtHomePhone", 20))
    , m_fax(textEdit("edtFax", 20))
    , m_cellular(textEdit("edtCellular", 20))
    , m_pager(textEdit("edtPager", 20))
    , m_eMail(textEdit("edtEMail", 30))
    , m_eMailButton(rowButton(QStringLiteral("btnEMail"), QStringLiteral("Send e-mail")))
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
    nameForm->addRow(QStringLiteral("First Name:"), m_firstName);
    nameForm->addRow(QStringLiteral("Last:"), m_lastName);
    form->addRow(name);
    form->addRow(QStringLiteral("Job Title:"), m_jobTitle);

    const auto phoneRow = [this](QLineEdit* phone, QLineEdit* ext) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(phone, 1);
        QToolButton* dial =
            rowButton(u"btnDial" + phone->objectName().mid(3), QStringLiteral("Dial"));
        ui::bindDialButton(dial, phone, context(), [this] { return contactFullName(edited()); });
        layout->addWidget(dial);
        if (ext) {
            layout->addWidget(new QLabel(QStringLiteral("Ext:")));
            layout->addWidget(ext);
        }
        return row;
    };
    form->addRow(QStringLiteral("Business 1:"), phoneRow(m_businessPhone, m_businessPhoneExt));
    form->addRow(QStringLiteral("Business 2:"), phoneRow(m_businessPhone2, m_businessPhone2Ext));
    form->addRow(QStringLiteral("Home:"), phoneRow(m_homePhone, nullptr));
    form->addRow(QStringLiteral("Fax:"), m_fax);
    form->addRow(QStringLiteral("Cellular:"), phoneRow(m_cellular, nullptr));
    form->addRow(QStringLiteral("Pager:"), phoneRow(m_pager, nullptr));

    auto* mailRow = new QWidget;
    auto* mailLayout = new QHBoxLayout(mailRow);
    mailLayout->setContentsMargins(0, 0, 0, 0);
    mailLayout->addWidget(m_eMail, 1);
    mailLayout->addWidget(m_eMailButton);
    form->addRow(QStringLiteral("E-Mail:"), mailRow);

    connect(m_eMail, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_eMailButton->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_eMailButton, &QToolButton::clicked, this, [this] {
        ui::openMailAddress(m_eMail->text().trimmed(), context().urlOpener, context().messages,
                            this);
    });
    return page;
}

void TfrmCContact::load(const CustomerContact& contact)
{
    m_firstName->setText(contact.firstName);
    m_lastName->setText(contact.lastName);
    m_jobTitle->setText(contact.jobTitle);
    m_businessPhone->setText(contact.businessPhone);
    m_businessPhoneExt->setText(contact.businessPhoneExt);
    m_businessPhone2->setText(contact.businessPhone2);
    m_businessPhone2Ext->setText(contact.businessPhone2Ext);
    m_homePhone->setText(contact.homePhone);
    m_fax->setText(contact.fax);
    m_cellular->setText(contact.cellular);
    m_pager->setText(contact.pager);
    m_eMail->setText(contact.eMail);
    m_notes->setPlainText(contact.notes);
}

CustomerContact TfrmCContact::edited() const
{
    CustomerContact contact = m_original.value_or(CustomerContact{});
    contact.customerID = m_customerID;
    contact.firstName = m_firstName->text().trimmed();
    contact.lastName = m_lastName->text().trimmed();
    contact.jobTitle = m_jobTitle->text().trimmed();
    contact.businessPhone = m_businessPhone->text().trimmed();
    contact.businessPhoneExt = m_businessPhoneExt->text().trimmed();
    contact.businessPhone2 = m_businessPhone2->text().trimmed();
    contact.businessPhone2Ext = m_businessPhone2Ext->text().trimmed();
    contact.homePhone = m_homePhone->text().trimmed();
    contact.fax = m_fax->text().trimmed();
    contact.cellular = m_cellular->text().trimmed();
    contact.pager = m_pager->text().trimmed();
    contact.eMail = m_eMail->text().trimmed();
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
