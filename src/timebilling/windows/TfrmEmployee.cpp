/*
 * Builds the window for one employee, with a General page (name, job title and the rows that
 * PhoneFields adds) and a Notes page. Given an ID, the constructor reads the stored row and fills
 * the widgets from it. edited() starts from that stored row, or a default one, and lays the widget
 * values over it. save() passes the edited row and the stored row to saveEmployee. On success it
 * invalidates the employee lookup and reads the row again, so the next save compares against what
 * was just written.
 */
#include "TfrmEmployee.h"

#include "LookupTable.h"
#include "MemoEdit.h"
#include "dmLookUps.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace timebilling {

namespace {

// Makes an unparented line edit with an object name and a length limit. It becomes owned once it
// is added to a layout.
QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TfrmEmployee::TfrmEmployee(const ui::WindowContext& context, std::optional<int> employeeID,
                           QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Employee"),
                       employeeID ? std::optional<qint64>(*employeeID) : std::nullopt,
                       QSize(420, 340), parent)
    , m_name(textEdit("edtEmployeeName", 30))
    , m_jobTitle(textEdit("edtJobTitle", 40))
    , m_phones(this->context(), this, [this] { return m_name->text().trimmed(); })
    , m_notes(new ui::MemoEdit)
{
    setObjectName(QStringLiteral("frmEmployee"));
    setHelpContext(630);
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));
    bindField(QStringLiteral("EmployeeName"), m_name);
    bindField(QStringLiteral("Notes"), m_notes);
    // If no row is found for the ID, m_original stays empty. The widgets then stay blank, and
    // save() passes no original to saveEmployee.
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

    m_phones.addRows(form);
    return page;
}

void TfrmEmployee::load(const EmployeeRow& row)
{
    m_name->setText(row.employeeName);
    m_jobTitle->setText(row.jobTitle);
    m_phones.load(row);
    m_notes->setPlainText(row.notes);
}

EmployeeRow TfrmEmployee::edited() const
{
    // Starting from the stored row keeps the fields this window does not edit, such as the
    // identifier.
    EmployeeRow row = m_original.value_or(EmployeeRow{});
    row.employeeName = m_name->text().trimmed();
    row.jobTitle = m_jobTitle->text().trimmed();
    m_phones.store(row);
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
    // A refusal leaves m_original and the lookup cache as they were.
    if (result.problem)
        return *result.problem;
    context().lookups.invalidate(ui::LookupTable::Employee);
    // m_original is read again under the ID the save returned, which is also the ID a new employee
    // gets.
    m_original = readEmployee(context().db, result.employeeID);
    return qint64{result.employeeID};
}

} // namespace timebilling
