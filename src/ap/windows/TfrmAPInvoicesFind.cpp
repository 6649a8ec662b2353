#include "TfrmAPInvoicesFind.h"

#include "FocusAndSelect.h"
#include "LookupComboBox.h"
#include "LookupRows.h"
#include "Messages.h"

#include <QFormLayout>
#include <QLayout>
#include <QLineEdit>

namespace ap {

TfrmAPInvoicesFind::TfrmAPInvoicesFind(const ui::WindowContext& context, Rows rows,
                                       Positioner positioner, QWidget* parent)
    : ui::FindDialog(context, QStringLiteral("Find Invoice"), QStringLiteral("Vendor no."),
                     QStringLiteral("Vendor"), ui::LookupTable::Vendor, parent)
    , m_context(context)
    , m_rows(std::move(rows))
    , m_positioner(std::move(positioner))
    , m_invoiceNo(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmAPInvoicesFind"));
    m_invoiceNo->setObjectName(QStringLiteral("edtInvoiceNo"));
    m_invoiceNo->setMaxLength(10);
    // The base lays out the vendor's two rows in the form at the top of the dialog.
    if (QLayoutItem* top = layout() ? layout()->itemAt(0) : nullptr) {
        if (auto* form = qobject_cast<QFormLayout*>(top->layout()))
            form->addRow(QStringLiteral("Invoice no.:"), m_invoiceNo);
    }
}

void TfrmAPInvoicesFind::accept()
{
    nameLookup()->hidePopup();
    if (!checkNumber())
        return;
    const std::optional<qint64> vendorID = nameLookup()->currentId();
    QString vendorName;
    if (vendorID) {
        if (const ui::LookupRow* row = nameLookup()->lookupRows().byId(*vendorID))
            vendorName = row->name;
    }
    const std::vector<APInvoiceListRow> rows = m_rows();
    const APInvoiceFind found =
        findAPInvoice(rows, vendorID, vendorName, m_invoiceNo->text().trimmed());
    if (found.problem) {
        m_context.messages.error(found.problem->message, this);
        ui::focusAndSelect(m_invoiceNo->text().trimmed().isEmpty() ? numberEdit() : m_invoiceNo);
        return;
    }
    if (found.row && m_positioner)
        m_positioner(rows.at(*found.row).invoice.apInvoiceID);
    QDialog::accept();
}

void TfrmAPInvoicesFind::hideEvent(QHideEvent* event)
{
    ui::FindDialog::hideEvent(event);
    m_invoiceNo->clear();
}

} // namespace ap
