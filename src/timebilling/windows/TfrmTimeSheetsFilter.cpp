/*
 * The filter dialog for the time sheets list: three lookups from the shared FilterDialog plus an
 * invoice number edit of its own. applyTo copies all four values into a TimeSheetFilter, anySet
 * reports whether any is set, and accept emits applied with that answer. Choosing a customer
 * clears the job; while the dialog is shown, narrowJobs hides the jobs of other customers, and
 * hiding the dialog shows them all again. Cancel puts back the invoice number that was there when
 * the dialog opened.
 */
#include "TfrmTimeSheetsFilter.h"

#include "LookupComboBox.h"
#include "LookupRows.h"
#include "TimeSheetMessages.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace timebilling {

TfrmTimeSheetsFilter::TfrmTimeSheetsFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, messages::TimeSheetsFilter, parent)
    , m_context(context)
    , m_employee(addLookup(tr("&Employee:"), ui::LookupTable::Employee, fields::Employee))
    , m_customer(addLookup(tr("&Customer:"), ui::LookupTable::Customer, fields::Customer))
    , m_job(addLookup(tr("&Job:"), ui::LookupTable::Job, fields::Job))
    , m_invoiceNo(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmTimeSheetsFilter"));
    m_employee->setObjectName(QStringLiteral("cboEmployee"));
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
    m_job->setObjectName(QStringLiteral("cboJob"));
    m_invoiceNo->setObjectName(QStringLiteral("edtInvoiceNo"));
    // The same ten-character limit that account numbers use elsewhere; any longer text is cut off
    // as it is typed.
    m_invoiceNo->setMaxLength(10);
    // The invoice number is a text, which the shared filter parts do not have: its own row under
    // the lookups.
    auto* row = new QFormLayout;
    row->addRow(tr("&Invoice no.:"), m_invoiceNo);
    // The row is inserted at index 1 of the dialog's vertical layout; with any other layout type,
    // the row is not placed.
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
        layout->insertLayout(1, row);
    connect(m_customer, &ui::LookupComboBox::idChosen, this, [this] {
        m_job->setCurrentId(std::nullopt);
        narrowJobs();
    });
}

void TfrmTimeSheetsFilter::narrowJobs()
{
    // Rows are hidden by index, so row i of the lookup rows must be row i of the combo's list
    // view.
    auto* list = qobject_cast<QListView*>(m_job->view());
    if (!list)
        return;
    const std::optional<qint64> customer = m_customer->currentId();
    const ui::LookupRows& jobs = m_job->lookupRows();
    for (int row = 0; row < jobs.size(); ++row) {
        const QVariant jobCustomer = jobs.value(jobs.at(row), QStringLiteral("CustomerID"));
        // While a customer is chosen, a job with no CustomerID stays hidden; with no customer,
        // every job shows.
        const bool shown =
            !customer || (!jobCustomer.isNull() && jobCustomer.toLongLong() == *customer);
        list->setRowHidden(row, !shown);
    }
}

void TfrmTimeSheetsFilter::showEvent(QShowEvent* event)
{
    // Saved here so reject can restore the text the dialog opened with.
    m_shownInvoiceNo = m_invoiceNo->text();
    narrowJobs();
    ui::FilterDialog::showEvent(event);
}

void TfrmTimeSheetsFilter::hideEvent(QHideEvent* event)
{
    // Closed, the job list lists every job again.
    if (auto* list = qobject_cast<QListView*>(m_job->view())) {
        for (int row = 0; row < m_job->count(); ++row)
            list->setRowHidden(row, false);
    }
    ui::FilterDialog::hideEvent(event);
}

bool TfrmTimeSheetsFilter::anySet() const
{
    // isEmpty covers the shared lookups; any text at all in the invoice number counts as set.
    return !isEmpty() || !m_invoiceNo->text().isEmpty();
}

void TfrmTimeSheetsFilter::applyTo(TimeSheetFilter& filter) const
{
    filter.employeeID = m_employee->currentId();
    filter.customerID = m_customer->currentId();
    filter.jobID = m_job->currentId();
    filter.invoiceNo = m_invoiceNo->text();
}

void TfrmTimeSheetsFilter::reset()
{
    ui::FilterDialog::reset();
    m_invoiceNo->clear();
}

void TfrmTimeSheetsFilter::setJob(qint64 jobID)
{
    m_job->setCurrentId(jobID);
}

void TfrmTimeSheetsFilter::accept()
{
    // Read before the dialog closes and emitted after it, so the list learns whether any setting
    // is on.
    const bool filterOn = anySet();
    QDialog::accept();
    emit applied(filterOn);
}

void TfrmTimeSheetsFilter::reject()
{
    // The lookups go back through the shared dialog's own Cancel; the text is this dialog's.
    m_invoiceNo->setText(m_shownInvoiceNo);
    ui::FilterDialog::reject();
}

} // namespace timebilling
