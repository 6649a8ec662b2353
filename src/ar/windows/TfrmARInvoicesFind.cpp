#include "TfrmARInvoicesFind.h"

#include "FocusAndSelect.h"
#include "LookupComboBox.h"
#include "LookupRows.h"
#include "Messages.h"

#include <QFormLayout>
#include <QLayout>
#include <QLineEdit>

namespace ar {

TfrmARInvoicesFind::TfrmARInvoicesFind(const ui::WindowContext& context, Rows rows,
                                       Positioner positioner, QWidget* parent)
    : ui::FindDialog(context, QStringLiteral("Find Invoice"), QStringLiteral("Customer no."),
                     QStringLiteral("Customer"), ui::LookupTable::Customer, parent)
    , m_context(context)
    , m_rows(std::move(rows))
    , m_positioner(std::move(positioner))
    , m_invoiceNo(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmARInvoicesFind"));
    m_invoiceNo->setObjectName(QStringLiteral("edtInvoiceNo"));
    m_invoiceNo->setMaxLength(10);
    // The base lays out the customer's two rows in the form at the top of the dialog.
    if (QLayoutItem* top = layout() ? layout()->itemAt(0) : nullptr) {
        if (auto* form = qobject_cast<QFormLayout*>(top->layout()))
            form->addRow(QStringLiteral("Invoice no.:"), m_invoiceNo);
    }
}

void TfrmARInvoicesFind::accept()
{
    nameLookup()->hidePopup();
    if (!checkNumber())
        return;
    const std::optional<qint64> customerID = nameLookup()->currentId();
    QString customerName;
    if (customerID) {
        if (const ui::LookupRow* row = nameLookup()->lookupRows().byId(*customerID))
            customerName = row->name;
    }
    const std::vector<ARInvoiceListRow> rows = m_rows();
    const ARInvoiceFind found =
        findARInvoice(rows, customerID, customerName, m_invoiceNo->text().trimmed());
    if (found.problem) {
        m_context.messages.error(found.problem->message, this);
        ui::focusAndSelect(m_invoiceNo->text().trimmed().isEmpty() ? numberEdit() : m_invoiceNo);
        return;
    }
    if (found.row && m_positioner)
        m_positioner(rows.at(*found.row).invoice.arInvoiceID);
    QDialog::accept();
}

void TfrmARInvoicesFind::hideEvent(QHideEvent* event)
{
    ui::FindDialog::hideEvent(event);
    m_invoiceNo->clear();
}

} // namespace ar
