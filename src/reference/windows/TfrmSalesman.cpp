/*
 * Edits one salesman on a General page and a Notes page. The phone and e-mail rows come from
 * `PhoneFields`, which loads and stores its own fields of the row. It is also given a callback
 * that builds the full name from the current edits. `edited` rebuilds the row from the original
 * plus the widgets, and both `recordName` and `save` use it. After a save, the stored row is read
 * back into `m_original`.
 */
#include "TfrmSalesman.h"

#include "MemoEdit.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace reference {

namespace {

// Builds a named single-line edit with a length limit. The widget is parented later, when a layout
// takes it.
QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

// `PhoneFields` gets a callback rather than a fixed name, so it always sees the name as currently
// typed.
TfrmSalesman::TfrmSalesman(const ui::WindowContext& context, std::optional<int> salesmanID,
                           QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Salesman"),
                       salesmanID ? std::optional<qint64>(*salesmanID) : std::nullopt,
                       QSize(420, 360), parent)
    , m_firstName(textEdit("edtFirstName", 30))
    , m_lastName(textEdit("edtLastName", 30))
    , m_jobTitle(textEdit("edtJobTitle", 40))
    , m_phones(this->context(), this, [this] { return salesmanFullName(edited()); })
    , m_notes(new ui::MemoEdit)
{
    setObjectName(QStringLiteral("frmSalesman"));
    setHelpContext(240);
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));

    bindField(QStringLiteral("FirstName"), m_firstName);
    bindField(QStringLiteral("LastName"), m_lastName);
    bindField(QStringLiteral("Notes"), m_notes);

    // A new salesman, or an ID whose row cannot be read, leaves the widgets empty and `m_original`
    // nullopt.
    if (salesmanID) {
        m_original = readSalesman(context.db, *salesmanID);
        if (m_original)
            load(*m_original);
    }
}

QWidget* TfrmSalesman::makeGeneralPage()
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

void TfrmSalesman::load(const SalesmanRow& contact)
{
    m_firstName->setText(contact.firstName);
    m_lastName->setText(contact.lastName);
    m_jobTitle->setText(contact.jobTitle);
    m_phones.load(contact);
    m_notes->setPlainText(contact.notes);
}

SalesmanRow TfrmSalesman::edited() const
{
    // Copying the original keeps any stored fields that this window does not show.
    SalesmanRow contact = m_original.value_or(SalesmanRow{});
    // Names and job title are trimmed, so surrounding spaces are never saved; notes are kept
    // exactly as typed.
    contact.firstName = m_firstName->text().trimmed();
    contact.lastName = m_lastName->text().trimmed();
    contact.jobTitle = m_jobTitle->text().trimmed();
    m_phones.store(contact);
    contact.notes = m_notes->toPlainText();
    return contact;
}

QString TfrmSalesman::recordName() const
{
    // The name reflects unsaved edits, not the stored row.
    return salesmanFullName(edited());
}

ui::RecordWindow::SaveResult TfrmSalesman::save()
{
    const SalesmanSave result = saveSalesman(context().db, edited(), m_original);
    if (result.problem)
        return *result.problem;
    // The row is re-read so `m_original` matches what was stored, and a new salesman now carries
    // its ID. If the read fails, `m_original` becomes nullopt.
    m_original = readSalesman(context().db, result.salesmanID);
    return qint64{result.salesmanID};
}

} // namespace reference
