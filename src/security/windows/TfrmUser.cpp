/*
 * Edits one user. Each rights page gets a tab with one check box per right, and every box is kept
 * in m_rights under its field name. When a key is given, the stored user is loaded into m_original
 * and shown. On save, a User is built from the widgets and handed to saveUser together with the
 * typed password and m_original, which also supplies the stored hash. The securityOn callback is
 * asked at save time, so a switch flipped while the window is open is counted.
 */
#include "TfrmUser.h"

#include "Rights.h"
#include "SecurityMessages.h"
#include "UserRecords.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace security {

namespace {
constexpr int UserNameLength = 30;
}

TfrmUser::TfrmUser(const ui::WindowContext& context, std::optional<qint64> key,
                   std::function<bool()> securityOn, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("User"), key, QSize(420, 330), parent)
    , m_securityOn(std::move(securityOn))
    , m_userName(new QLineEdit)
    , m_password(new QLineEdit)
{
    setObjectName(QStringLiteral("frmUser"));
    setHelpContext(470);
    m_userName->setObjectName(QStringLiteral("edtUserName"));
    m_userName->setMaxLength(UserNameLength);
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    // Only an existing user shows "(unchanged)"; a new user starts with an empty field.
    m_password->setPlaceholderText(key ? QStringLiteral("(unchanged)") : QString());

    // The pages must be built first: m_rights.value returns null for a field whose box does not
    // exist yet, and bindField would get that null.
    for (const QString& page : rightPages())
        pages()->addTab(makePage(page), page);
    bindField(QStringLiteral("UserName"), m_userName);
    bindField(QStringLiteral("Security"), m_rights.value(QStringLiteral("Security")));

    // If the key's row is gone, m_original stays empty and saving inserts a new user.
    if (key)
        m_original = readUserByKey(context.db, *key);
    if (m_original) {
        m_userName->setText(m_original->userName);
        for (auto it = m_rights.cbegin(); it != m_rights.cend(); ++it)
            it.value()->setChecked(m_original->rights.contains(it.key()));
    }
    connect(m_userName, &QLineEdit::textEdited, this, &TfrmUser::updateCaption);
}

QWidget* TfrmUser::makePage(const QString& page)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    // The name and password editors, made in the constructor, are placed on the General page only.
    if (page == u"General") {
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&User Name:"), m_userName);
        form->addRow(QStringLiteral("&Password:"), m_password);
        layout->addLayout(form);
    }
    auto* group = new QGroupBox(QStringLiteral("Allow access to"), widget);
    auto* grid = new QGridLayout(group);
    const QList<Right> rights = rightsOfPage(page);
    // The rights fill two columns from top to bottom: 5 rights give 3 rows, so indexes 0–2 go to
    // column 0 and 3–4 to column 1 (i % 3, i / 3).
    const int rows = (static_cast<int>(rights.size()) + 1) / 2;
    for (int i = 0; i < rights.size(); ++i) {
        const QString field = QString::fromLatin1(rights.at(i).field);
        auto* box = new QCheckBox(QString::fromLatin1(rights.at(i).caption), group);
        box->setObjectName(u"chk" + field);
        m_rights.insert(field, box);
        grid->addWidget(box, i % rows, i / rows);
    }
    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("&All"), widget);
    auto* none = new QPushButton(QStringLiteral("&None"), widget);
    // Spaces are dropped for the object names: a page "A B" gives btnAllAB and btnNoneAB.
    const QString suffix = QString(page).remove(u' ');
    all->setObjectName(u"btnAll" + suffix);
    none->setObjectName(u"btnNone" + suffix);
    connect(all, &QPushButton::clicked, this, [this, page] { setPageRights(page, true); });
    connect(none, &QPushButton::clicked, this, [this, page] { setPageRights(page, false); });
    buttons->addStretch();
    buttons->addWidget(all);
    buttons->addWidget(none);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addStretch();
    return widget;
}

void TfrmUser::setPageRights(const QString& page, bool allowed)
{
    for (const Right& right : rightsOfPage(page))
        m_rights.value(QString::fromLatin1(right.field))->setChecked(allowed);
    // Checking boxes from code does not count as an edit, so the change is marked here.
    markChanged();
}

QString TfrmUser::recordName() const
{
    return m_userName->text();
}

ui::RecordWindow::SaveResult TfrmUser::save()
{
    User user;
    user.userName = m_userName->text();
    // The hash starts as the stored one (empty for a new user); saveUser replaces it only when a
    // password was typed.
    user.passwordHash = m_original ? m_original->passwordHash : QString();
    for (auto it = m_rights.cbegin(); it != m_rights.cend(); ++it)
        if (it.value()->isChecked())
            user.rights.insert(it.key());
    if (const auto problem = saveUser(context().db, user, m_password->text(), m_original,
                                      m_securityOn && m_securityOn()))
        return *problem;
    // The key is looked up by name after the save; 0 when no row carries that name.
    return keyOfUser(context().db, user.userName).value_or(0);
}

} // namespace security
