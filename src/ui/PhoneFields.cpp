/*
 * Creates a person's phone, extension and e-mail edits up front, each with an object name and a
 * length limit. addRows lays them on a form, pairing every number except fax with a dial button
 * and the e-mail edit with its send button. The header's load and store templates move text
 * between a row and the edits through setTexts and text. Every button starts disabled:
 * bindDialButton enables the dial buttons, and the e-mail button follows its edit's text.
 */
#include "PhoneFields.h"

#include "AddressUrls.h"
#include "PhoneDialer.h"
#include "WindowContext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

// Buttons start disabled; whatever binds them decides when they enable.
QToolButton* rowButton(const QString& name, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(toolTip);
    button->setEnabled(false);
    return button;
}

QWidget* rowOf(QWidget* edit, QWidget* button)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The edit takes the spare width and the button keeps its hinted size.
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    // The row's label takes its Alt key to the edit: a buddy must take the focus itself.
    row->setFocusProxy(edit);
    row->setFocusPolicy(edit->focusPolicy());
    return row;
}

} // namespace

PhoneFields::PhoneFields(const WindowContext& context, QWidget* window,
                         std::function<QString()> name)
    : m_context(context)
    , m_window(window)
    , m_name(std::move(name))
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
{}

QWidget* PhoneFields::numberRow(QLineEdit* phone, QLineEdit* ext)
{
    // mid(3) drops the edit's first three characters, so edtHomePhone gets btnDialHomePhone.
    QToolButton* dial = rowButton(u"btnDial" + phone->objectName().mid(3), QStringLiteral("Dial"));
    bindDialButton(dial, phone, m_context, m_name);
    QWidget* row = rowOf(phone, dial);
    // The extension follows the dial button in the same row: number, dial, "Ext:", extension.
    if (ext) {
        row->layout()->addWidget(new QLabel(QStringLiteral("Ext:")));
        row->layout()->addWidget(ext);
    }
    return row;
}

void PhoneFields::addRows(QFormLayout* form)
{
    form->addRow(QStringLiteral("&Business 1:"), numberRow(m_businessPhone, m_businessPhoneExt));
    form->addRow(QStringLiteral("B&usiness 2:"), numberRow(m_businessPhone2, m_businessPhone2Ext));
    form->addRow(QStringLiteral("Ho&me:"), numberRow(m_homePhone, nullptr));
    // Fax has no dial button and sits on the form as a plain edit.
    form->addRow(QStringLiteral("&Fax:"), m_fax);
    form->addRow(QStringLiteral("Ce&llular:"), numberRow(m_cellular, nullptr));
    form->addRow(QStringLiteral("&Pager:"), numberRow(m_pager, nullptr));
    form->addRow(QStringLiteral("&E-Mail:"), rowOf(m_eMail, m_eMailButton));

    // textChanged also fires for setText, so loading an address through setTexts enables the
    // button. Using m_window as the context ends both connections when the window is destroyed.
    QObject::connect(m_eMail, &QLineEdit::textChanged, m_window, [this](const QString& text) {
        m_eMailButton->setEnabled(!text.trimmed().isEmpty());
    });
    QObject::connect(m_eMailButton, &QToolButton::clicked, m_window, [this] {
        openMailAddress(m_eMail->text().trimmed(), m_context.urlOpener, m_context.messages,
                        m_window);
    });
}

// Texts are shown as given; trimming happens only on the way back, in text.
void PhoneFields::setTexts(const Texts& texts)
{
    m_businessPhone->setText(texts.businessPhone);
    m_businessPhoneExt->setText(texts.businessPhoneExt);
    m_businessPhone2->setText(texts.businessPhone2);
    m_businessPhone2Ext->setText(texts.businessPhone2Ext);
    m_homePhone->setText(texts.homePhone);
    m_fax->setText(texts.fax);
    m_cellular->setText(texts.cellular);
    m_pager->setText(texts.pager);
    m_eMail->setText(texts.eMail);
}

QString PhoneFields::text(const QLineEdit* edit)
{
    return edit->text().trimmed();
}

} // namespace ui
