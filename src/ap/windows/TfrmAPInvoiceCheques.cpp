/*
 * Shows the cheques that pay one AP invoice in a read-only, four-column table. The rows come from
 * chequesOfInvoice once, in the constructor, and are not read again while the dialog stays open.
 */
#include "TfrmAPInvoiceCheques.h"

#include "DisplayFormats.h"
#include "InvoiceCheques.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ap {

TfrmAPInvoiceCheques::TfrmAPInvoiceCheques(const ui::WindowContext& context, qint64 apInvoiceID,
                                           const QString& invoiceNo, QWidget* parent)
    : QDialog(parent)
    , m_grid(new QTableWidget(0, 4))
{
    setObjectName(QStringLiteral("frmAPInvoiceCheques"));
    setWindowTitle(u"Cheques for Invoice " + invoiceNo);
    m_grid->setObjectName(QStringLiteral("grdCheques"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Cheque no."), QStringLiteral("Date"),
                                       QStringLiteral("Payment"), QStringLiteral("Posted")});
    // With no edit triggers and whole-row selection, the table is a listing only, and nothing
    // typed into it is kept.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    const std::vector<InvoiceChequeRow> rows = chequesOfInvoice(context.db, apInvoiceID);
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
        const InvoiceChequeRow& row = rows[static_cast<size_t>(at)];
        // A cheque with no number shows the not-printed text. Otherwise the number is shown as a
        // plain integer, for example 1042.
        const QString number =
            row.chequeNo ? QString::number(*row.chequeNo) : QStringLiteral("Not Printed ");
        // The payment is formatted for the context's locale and right-aligned, so the amounts line
        // up by their last digit.
        auto* payment = new QTableWidgetItem(row.paymentAmount.toDisplayText(context.locale));
        payment->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(at, 0, new QTableWidgetItem(number));
        m_grid->setItem(at, 1,
                        new QTableWidgetItem(core::formatDate(row.chequeDate, context.locale)));
        m_grid->setItem(at, 2, payment);
        m_grid->setItem(
            at, 3, new QTableWidgetItem(row.posted ? QStringLiteral("Yes") : QStringLiteral("No")));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The only button is Close, which the button box reports as rejected, so the dialog always
    // ends rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(buttons);
}

} // namespace ap
