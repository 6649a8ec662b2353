#include "TfrmEmployee.h"

#include "AddressUrls.h"
#include "LookupTable.h"
#include "MemoEdit.h"
#include "PhoneDialer.h"
#include "dmLookUps.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace timebilling {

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

TfrmEmployee::TfrmEmployee(const ui::WindowContext& context, std::optional<int> employeeID,
                           QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Employee"),
                       employeeID ? std::optional<qint64>(*employeeID) : std::nullopt,
                       QSize(420, 340), parent)
    , m_name(textEdit("edtEmployeeName", 30))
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
    setObjectName(QStringLiteral("frmEmployee"));
    setHelpContext(630);
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));
    bindField(QStringLiteral("EmployeeName"), m_name);
    bindField(QStringLiteral("Notes"), m_notes);
    if (employeeID) {
        m_original = readEmployee(context.db, *employeeID);
        if (m_original)
            load(*m_original);
    }
}

QWidget* TfrmEmployee::makeGeneralPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Job Title:"), m_jobTitle);

    const auto phoneRow = [this](QLineEdit* phone, QLineEdit* ext) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(phone, 1);
        QToolButton* dial =
            rowButton(u"btnDial" + phone->objectName().mid(3), QStringLiteral("Dial"));
        ui::bindDialButton(dial, phone, context(), [this] { return m_name->text().trimmed(); });
        layout->addWidget(dial);
        if (ext) {
            layout->addWidget(new QLabel(QStringLiteral("Ext:")));
            layout->addWidget(ext);
        }
        return row;
    };
    form->addRow(QStringLiteral("&Business 1:"), phoneRow(m_businessPhone, m_businessPhoneExt));
    form->addRow(QStringLiteral("B&usiness 2:"), phoneRow(m_businessPhone2, m_businessPhone2Ext));
    form->addRow(QStringLiteral("Ho&me:"), phoneRow(m_homePhone, nullptr));
    form->addRow(QStringLiteral("&Fax:"), m_fax);
    form->addRow(QStringLiteral("Ce&llular:"), phoneRow(m_cellular, nullptr));
    form->addRow(QStringLiteral("&Pager:"), phoneRow(m_pager, nullptr));

    auto* mailRow = new QWidget;
    auto* mailLayout = new QHBoxLayout(mailRow);
    mailLayout->setContentsMargins(0, 0, 0, 0);
    mailLayout->addWidget(m_eMail, 1);
    mailLayout->addWidget(m_eMailButton);
    form->addRow(QStringLiteral("&E-Mail:"), mailRow);

    connect(m_eMail, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_eMailButton->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_eMailButton, &QToolButton::clicked, this, [this] {
        ui::openMailAddress(m_eMail->text().trimmed(), context().urlOpener, context().messages,
                            this);
    });
    return page;
}

void TfrmEmployee::load(const EmployeeRow& row)
{
    m_name->setText(row.employeeName);
    m_jobTitle->setText(row.jobTitle);
    m_businessPhone->setText(row.businessPhone);
    m_businessPhoneExt->setText(row.businessPhoneExt);
    m_businessPhone2->setText(row.businessPhone2);
    m_businessPhone2Ext->setText(row.businessPhone2Ext);
    m_homePhone->setText(row.homePhone);
    m_fax->setText(row.fax);
    m_cellular->setText(row.cellular);
    m_pager->setText(row.pager);
    m_eMail->setText(row.eMail);
    m_notes->setPlainText(row.notes);
}

EmployeeRow TfrmEmployee::edited() const
{
    EmployeeRow row = m_original.value_or(EmployeeRow{});
    row.employeeName = m_name->text().trimmed();
    row.jobTitle = m_jobTitle->text().trimmed();
    row.businessPhone = m_businessPhone->text().trimmed();
    row.businessPhoneExt = m_businessPhoneExt->text().trimmed();
    row.businessPhone2 = m_businessPhone2->text().trimmed();
    row.businessPhone2Ext = m_businessPhone2Ext->text().trimmed();
    row.homePhone = m_homePhone->text().trimmed();
    row.fax = m_fax->text().trimmed();
    row.cellular = m_cellular->text().trimmed();
    row.pager = m_pager->text().trimmed();
    row.eMail = m_eMail->text().trimmed();
    row.notes = m_notes->toPlainText();
    return row;
}

QString TfrmEmployee::recordName() const
{
    return m_name->text().trimmed();
}

ui::RecordWindow::SaveResult TfrmEmployee::save()
{
    const EmployeeSave result = saveEmployee(context().db, edited(), m_original);
    if (result.problem)
        return *result.problem;
    context().lookups.invalidate(ui::LookupTable::Employee);
    m_original = readEmployee(context().db, result.employeeID);
    return qint64{result.employeeID};
}

} // namespace timebilling
