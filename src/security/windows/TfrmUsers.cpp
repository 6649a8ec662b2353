/*
 * Lists users by name, with a toolbar box that mirrors the Security switch in Users.ini. The rows
 * come from readUserList on each refresh. Each record window gets a callback into the shared
 * AccessControl, and a delete rereads the user by key and passes the current switch on to
 * deleteUser.
 */
#include "TfrmUsers.h"

#include "AccessControl.h"
#include "Messages.h"
#include "TfrmUser.h"
#include "UsersIni.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>

namespace security {

namespace {

ui::ListWindowSetup usersSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Security");
    setup.helpContext = 470;
    setup.designClientHeight = 220;
    return setup;
}

} // namespace

TfrmUsers::TfrmUsers(const ui::WindowContext& context, AccessControl& access, QString dataDirectory,
                     QWidget* parent)
    : ui::ListWindow(context, usersSetup(), parent)
    , m_access(access)
    , m_dataDirectory(std::move(dataDirectory))
    , m_rows(new ui::RowTableModel<UserListRow>(
          {{QStringLiteral("User"), 250,
            [](const UserListRow& row) {
                return row.userName;
            }}},
          [](const UserListRow& row) { return row.key; },
          [this] { return readUserList(this->context().db); }, this))
    , m_securityActive(new QCheckBox(QStringLiteral("Security &Active:"), this))
{
    setObjectName(QStringLiteral("frmUsers"));
    setModel(m_rows);
    // The users have no list report.
    action(ui::ListCommand::Print)->setVisible(false);
    m_securityActive->setObjectName(QStringLiteral("chkSecurityActive"));
    m_securityActive->setLayoutDirection(Qt::RightToLeft); // the box after its caption
    toolBar()->addSeparator();
    toolBar()->addWidget(m_securityActive);
    connect(m_securityActive, &QCheckBox::clicked, this, &TfrmUsers::switchSecurity);
}

void TfrmUsers::showEvent(QShowEvent* event)
{
    // The file is reread on every show so a switch changed elsewhere appears; signals are blocked
    // so this syncing does not count as a user's act.
    const QSignalBlocker quiet(m_securityActive);
    m_securityActive->setChecked(readSecurityOn(m_dataDirectory));
    ui::ListWindow::showEvent(event);
}

void TfrmUsers::switchSecurity(bool on)
{
    if (!security::switchSecurity(m_dataDirectory, m_access, on)) {
        const QSignalBlocker quiet(m_securityActive);
        // The box goes back to its old state without firing another switch.
        m_securityActive->setChecked(!on);
        context().messages.error(u"Unable to write " + usersIniPath(m_dataDirectory) + u'.', this);
    }
}

ui::RecordWindow* TfrmUsers::createRecordWindow(std::optional<qint64> key)
{
    // The callback holds a reference to the AccessControl and reads it at each save, so that
    // object must outlive the record window.
    return new TfrmUser(context(), key, [&access = m_access] { return access.securityOn(); });
}

QString TfrmUsers::deleteCaption(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    // The caption is empty when the key is not among the rows now shown.
    return row < 0 ? QString() : m_rows->rowAt(row).userName;
}

std::optional<core::Problem> TfrmUsers::deleteRow(qint64 key)
{
    // When the row is already gone, nothing is refused.
    if (const std::optional<User> user = readUserByKey(context().db, key))
        return deleteUser(context().db, user->userName, m_access.securityOn());
    return std::nullopt;
}

} // namespace security
