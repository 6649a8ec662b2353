/*
 * Login dialog. It shows the data directory read-only and takes a user name and a masked password,
 * both capped at the same length, which the caller reads back through the two getters. Focus goes
 * to the password when a user name was prefilled, otherwise to the user name.
 */
#include "TfrmLogin.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {
// Cap for both entries. setMaxLength limits only typing, so the proposed name is cut to this
// length separately.
constexpr int MaximumEntryLength = 31;
}

TfrmLogin::TfrmLogin(const QString& dataDirectory, const QString& proposedUserName, QWidget* parent)
    : QDialog(parent)
    , m_userName(new QLineEdit(this))
    , m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Database Login"));
    auto* form = new QFormLayout;
    auto* database = new QLabel(QDir::toNativeSeparators(dataDirectory), this);
    database->setObjectName(QStringLiteral("lblDatabase"));
    // Plain text, so a path containing characters that look like markup is shown literally.
    database->setTextFormat(Qt::PlainText);
    form->addRow(QStringLiteral("Database:"), database);
    m_userName->setObjectName(QStringLiteral("edtUserName"));
    m_userName->setMaxLength(MaximumEntryLength);
    // A longer proposal is truncated. For example, a 40-character name keeps its first 31
    // characters.
    m_userName->setText(proposedUserName.left(MaximumEntryLength));
    form->addRow(QStringLiteral("&User Name:"), m_userName);
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setMaxLength(MaximumEntryLength);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Password:"), m_password);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 12);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    setMinimumWidth(340);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This check runs after truncation: an empty proposal leaves the user name to be typed, so it
    // takes the focus.
    if (m_userName->text().isEmpty())
        m_userName->setFocus();
    else
        m_password->setFocus();
}

QString TfrmLogin::userName() const
{
    return m_userName->text();
}

QString TfrmLogin::password() const
{
    return m_password->text();
}

} // namespace app
