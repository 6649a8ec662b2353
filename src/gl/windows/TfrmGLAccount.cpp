/*
 * Shows one account as a record window with a General page (number, name, suspended box and type
 * radio buttons) and a Notes page. The constructor builds the pages, binds the fields, and for an
 * existing identifier reads the stored row into m_original and the widgets. On save, edited()
 * starts from that stored row, lays the widget values over it, and hands both rows to saveAccount,
 * whose problem or new identifier becomes the save result.
 */
#include "TfrmGLAccount.h"

#include "AccountRules.h"
#include "GLWindowTexts.h"
#include "MemoEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gl {

namespace {

// One type radio button: the account type code it stands for, its caption and its object name.
struct TypeButton {
    int code;
    const char* caption;
    const char* name;
};

// The radio buttons in display order; each code becomes its button's id in the group, so load()
// and edited() convert between codes and buttons through the group alone.
constexpr TypeButton TypeButtons[] = {
    {Asset, "Asset", "rbAsset"},
    {Liability, "Liability", "rbLiability"},
    {Revenue, "Revenue", "rbRevenue"},
    {Expense, "Expense", "rbExpense"},
    {RetainedEarnings, "Retained Earnings", "rbRetainedEarnings"},
};

} // namespace

TfrmGLAccount::TfrmGLAccount(const ui::WindowContext& context, std::optional<int> glAccountID,
                             QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Account"),
                       glAccountID ? std::optional<qint64>(*glAccountID) : std::nullopt,
                       QSize(420, 260), parent)
    , m_number(new QLineEdit)
    , m_name(new QLineEdit)
    , m_suspended(new QCheckBox(QStringLiteral("Suspended")))
    , m_type(new QButtonGroup(this))
    , m_notes(new ui::MemoEdit)
{
    setObjectName(QStringLiteral("frmGLAccount"));
    setHelpContext(310);
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));

    bindField(QStringLiteral("GLAccount"), m_number);
    bindField(QStringLiteral("AccountName"), m_name);
    // The type field is bound to the group's first button, the Asset radio button.
    bindField(QStringLiteral("AccountType"), m_type->buttons().value(0));
    bindField(QStringLiteral("Notes"), m_notes);

    // When no account has this identifier, m_original stays empty, the widgets stay blank and
    // edited() starts from a default row.
    if (glAccountID) {
        m_original = accountById(context.db, *glAccountID);
        if (m_original)
            load(*m_original);
    }
}

QWidget* TfrmGLAccount::makeGeneralPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_number->setObjectName(QStringLiteral("edtGLAccount"));
    m_number->setMaxLength(10);
    m_name->setObjectName(QStringLiteral("edtAccountName"));
    m_name->setMaxLength(50);
    m_suspended->setObjectName(QStringLiteral("chkSuspended"));
    m_suspended->setToolTip(windowtexts::AccountHint);
    form->addRow(QStringLiteral("Account no.:"), m_number);
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(QString(), m_suspended);

    auto* group = new QGroupBox(QStringLiteral("Type"));
    group->setObjectName(QStringLiteral("rgAccountType"));
    auto* buttons = new QVBoxLayout(group);
    for (const TypeButton& type : TypeButtons) {
        auto* button = new QRadioButton(QString::fromLatin1(type.caption));
        button->setObjectName(QString::fromLatin1(type.name));
        // The button's id is the type code, so checkedId() yields the code directly.
        m_type->addButton(button, type.code);
        buttons->addWidget(button);
    }
    form->addRow(group);
    return page;
}

void TfrmGLAccount::load(const GLAccountRow& account)
{
    m_number->setText(account.glAccount);
    m_name->setText(account.accountName);
    m_suspended->setChecked(account.suspended);
    // A type code with no button leaves the group as it was, with nothing checked on a fresh
    // window.
    if (QAbstractButton* button = m_type->button(account.accountType))
        button->setChecked(true);
    m_notes->setPlainText(account.notes);
}

GLAccountRow TfrmGLAccount::edited() const
{
    // Starting from the stored row keeps any field this window does not show at its stored value.
    GLAccountRow row = m_original.value_or(GLAccountRow{});
    row.glAccount = m_number->text().trimmed();
    row.accountName = m_name->text().trimmed();
    row.suspended = m_suspended->isChecked();
    // checkedId() is -1 when no button is checked; that becomes type 0.
    row.accountType = std::max(0, m_type->checkedId());
    row.notes = m_notes->toPlainText();
    return row;
}

// The name as typed, untrimmed, unlike the name that is saved.
QString TfrmGLAccount::recordName() const
{
    return m_name->text();
}

ui::RecordWindow::SaveResult TfrmGLAccount::save()
{
    // The original row goes in alongside the edited one, so saveAccount can compare them.
    const AccountSave result = saveAccount(context().db, edited(), m_original);
    if (result.problem)
        return *result.problem;
    return qint64{result.glAccountID};
}

} // namespace gl
