/*
 * Lists the payments allocated to one invoice, one read-only row each, read once from
 * paymentsOfInvoice in the constructor with no later refresh. Zero amounts show as blank cells,
 * and the only button, Close, rejects the dialog.
 */
#include "TfrmARInvoicePayments.h"

#include "ARPayments.h"
#include "DisplayFormats.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ar {

namespace {

// A zero amount gives an empty cell, so a payment with no discount shows a blank Discount. Any
// other amount is written in the locale's format and aligned right.
QTableWidgetItem* amountItem(core::Money amount, const QLocale& locale)
{
    auto* item = new QTableWidgetItem(amount.isZero() ? QString() : amount.toDisplayText(locale));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfrmARInvoicePayments::TfrmARInvoicePayments(const ui::WindowContext& context, qint64 arInvoiceID,
                                             const QString& invoiceNo, QWidget* parent)
    : QDialog(parent)
    , m_grid(new QTableWidget(0, 6))
{
    setObjectName(QStringLiteral("frmARInvoicePayments"));
    setWindowTitle(u"Payments for Invoice " + invoiceNo);
    m_grid->setObjectName(QStringLiteral("grdPayments"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Cheque no."), QStringLiteral("Date"),
                                       QStringLiteral("Payment"), QStringLiteral("Discount"),
                                       QStringLiteral("Write-Off"), QStringLiteral("Posted")});
    // No edit trigger is set, so the cells can be selected but never typed into.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    const std::vector<InvoicePaymentRow> rows = paymentsOfInvoice(context.db, arInvoiceID);
    // The rows are sized before setItem, which only fills existing cells.
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
        const InvoicePaymentRow& row = rows[static_cast<size_t>(at)];
        m_grid->setItem(at, 0, new QTableWidgetItem(row.chequeNo));
        m_grid->setItem(at, 1,
                        new QTableWidgetItem(core::formatDate(row.paymentDate, context.locale)));
        m_grid->setItem(at, 2, amountItem(row.paymentAmount, context.locale));
        m_grid->setItem(at, 3, amountItem(row.discTakenAmount, context.locale));
        m_grid->setItem(at, 4, amountItem(row.writeOffAmount, context.locale));
        m_grid->setItem(
            at, 5, new QTableWidgetItem(row.posted ? QStringLiteral("Yes") : QStringLiteral("No")));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so it arrives through rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(buttons);
}

} // namespace ar
