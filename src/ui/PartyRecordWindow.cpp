#include "PartyRecordWindow.h"

#include "AddressUrls.h"
#include "BusyRetry.h"
#include "DocumentWindows.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "PhoneDialer.h"
#include "StoreError.h"
#include "WindowContext.h"
#include "dmLookUps.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>

namespace ui {

namespace {

QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QToolButton* addressButton(const char* name, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(toolTip);
    button->setEnabled(false);
    return button;
}

QWidget* withButton(QLineEdit* edit, QToolButton* button)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

} // namespace

PartyRecordWindow::PartyRecordWindow(const WindowContext& context, const QString& kind,
                                     std::optional<qint64> key, QSize designClientSize,
                                     QWidget* parent)
    : RecordWindow(context, kind, key, designClientSize, parent)
    , m_addressLine1(textEdit("edtAddressLine1", 35))
    , m_addressLine2(textEdit("edtAddressLine2", 35))
    , m_city(textEdit("edtCity", 35))
    , m_stateProv(textEdit("edtStateProv", 20))
    , m_zipCode(textEdit("edtZipCode", 10))
    , m_country(textEdit("edtCountry", 20))
    , m_phone(textEdit("edtPhone", 20))
    , m_fax(textEdit("edtFax", 20))
    , m_contact(textEdit("edtContact", 40))
    , m_eMail(textEdit("edtEMail", 30))
    // Room for a typed "http://" in front of the 30 characters stored.
    , m_webPage(textEdit("edtWebPage", 37))
    , m_phoneButton(addressButton("btnDialPhone", QStringLiteral("Dial")))
    , m_eMailButton(addressButton("btnEMail", QStringLiteral("Send e-mail")))
    , m_webPageButton(addressButton("btnWebPage", QStringLiteral("Open web page")))
{}

void PartyRecordWindow::nameWindow(const QString& objectName)
{
    // Later windows of the kind are told apart by a number, as the other windows look for them.
    QSet<QString> taken;
    if (context().documents) {
        for (QWidget* widget : context().documents->windows()) {
            if (widget != this && widget->metaObject() == metaObject())
                taken.insert(widget->objectName());
        }
    }
    QString name = objectName;
    for (int number = 1; taken.contains(name); ++number)
        name = objectName + u'_' + QString::number(number);
    setObjectName(name);
}

void PartyRecordWindow::addAddressRows(QFormLayout* form, std::function<QString()> dialName)
{
    form->addRow(QStringLiteral("Address:"), m_addressLine1);
    form->addRow(QString(), m_addressLine2);
    form->addRow(QStringLiteral("City:"), m_city);
    form->addRow(QStringLiteral("State/Province/County:"), m_stateProv);
    form->addRow(QStringLiteral("Zip code:"), m_zipCode);
    form->addRow(QStringLiteral("Country:"), m_country);
    form->addRow(QStringLiteral("Phone:"), withButton(m_phone, m_phoneButton));
    form->addRow(QStringLiteral("Fax:"), m_fax);
    form->addRow(QStringLiteral("Contact:"), m_contact);
    form->addRow(QStringLiteral("E-Mail:"), withButton(m_eMail, m_eMailButton));
    form->addRow(QStringLiteral("Web Page:"), withButton(m_webPage, m_webPageButton));

    // Zip codes are entered in upper case.
    connect(m_zipCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int position = m_zipCode->cursorPosition();
        m_zipCode->setText(text.toUpper());
        m_zipCode->setCursorPosition(position);
    });
    for (QLineEdit* edit : {m_phone, m_eMail, m_webPage})
        connect(edit, &QLineEdit::textChanged, this, &PartyRecordWindow::updateAddressButtons);
    bindDialButton(m_phoneButton, m_phone, context(), std::move(dialName));
    connect(m_eMailButton, &QToolButton::clicked, this, [this] {
        openMailAddress(m_eMail->text().trimmed(), context().urlOpener, context().messages, this);
    });
    connect(m_webPageButton, &QToolButton::clicked, this, [this] {
        openWebAddress(m_webPage->text().trimmed(), context().urlOpener, context().messages, this);
    });
}

void PartyRecordWindow::updateAddressButtons()
{
    m_eMailButton->setEnabled(!m_eMail->text().trimmed().isEmpty());
    m_webPageButton->setEnabled(!m_webPage->text().trimmed().isEmpty());
}

PartyContactsTab* PartyRecordWindow::makeContactsTab(const reference::PartyContacts& contacts,
                                                     const QString& saveFirstQuestion,
                                                     PartyContactsTab::WindowMaker makeWindow)
{
    m_contactsTab = new PartyContactsTab(*this, contacts, saveFirstQuestion, std::move(makeWindow));
    return m_contactsTab;
}

bool PartyRecordWindow::saveInPlace()
{
    if (const std::optional<core::Problem> problem = validate()) {
        showProblem(*problem);
        return false;
    }
    SaveResult result;
    try {
        MessagesBusyHandler busy(context().messages, this);
        if (!store::retryWhileBusy(busy, [this, &result] { result = save(); }))
            return false;
    } catch (const store::StoreError& error) {
        context().messages.error(error.message(), this);
        return false;
    }
    if (const auto* problem = std::get_if<core::Problem>(&result)) {
        showProblem(*problem);
        return false;
    }
    context().lookups.invalidateAll();
    updateCaption();
    emit saved(std::get<qint64>(result));
    return true;
}

} // namespace ui
