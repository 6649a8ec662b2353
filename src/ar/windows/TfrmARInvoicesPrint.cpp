/*
 * Prints either every unprinted AR invoice or one given invoice, from a dialog that shows the
 * count and a progress bar. The constructor reads the count once, and for one invoice also reads
 * whether it was already printed. accept asks for a printer, then hands printARInvoices three
 * callbacks: print the batch, ask whether it printed right, and step the bar for each invoice
 * marked. The outcome decides whether the dialog closes accepted, closes rejected or stays open
 * with an error.
 */
#include "TfrmARInvoicesPrint.h"

#include "ARInvoicePrinting.h"
#include "ARInvoices.h"
#include "ARMessages.h"
#include "BusyCursor.h"
#include "CompanyRecord.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "ReportPrinting.h"
#include "TfrmARInvoice.h"
#include "TrptARInvoice.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ar {

namespace {

// This is the default printer chooser; setPrinterChooser can replace it.
bool choosePrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

TfrmARInvoicesPrint::TfrmARInvoicesPrint(const ui::WindowContext& context, bool printerIsA4,
                                         std::optional<qint64> onlyInvoiceID, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_printerIsA4(printerIsA4)
    , m_only(onlyInvoiceID)
    , m_count(new QLabel)
    , m_progress(new QProgressBar)
    , m_ok(nullptr)
    , m_chooser(&choosePrinter)
{
    setObjectName(QStringLiteral("frmARInvoicesPrint"));
    QString title = QStringLiteral("Print AR Invoices");
    // For a single invoice the title carries its number. If the invoice cannot be read, the title
    // is "Print AR Invoice " with no number, and m_reprint stays false.
    if (m_only) {
        const std::optional<ARInvoice> invoice = readARInvoice(context.db, *m_only);
        m_reprint = invoice && invoice->printed;
        title = (m_reprint ? u"Reprint AR Invoice " : u"Print AR Invoice ") +
                (invoice ? invoice->invoiceNo : QString());
    }
    setWindowTitle(title);
    m_invoiceCount = countInvoicesToPrint(context.db, m_only);
    m_count->setObjectName(QStringLiteral("lblCount"));
    m_count->setText(messages::invoicesToBePrinted(m_invoiceCount));
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The maximum is at least 1, so a count of zero still gives a usable range.
    m_progress->setRange(0, std::max(1, m_invoiceCount));
    m_progress->setValue(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmARInvoicesPrint::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(320);
}

void TfrmARInvoicesPrint::accept()
{
    // With nothing to print, OK simply closes the dialog as rejected.
    if (m_invoiceCount == 0) {
        reject();
        return;
    }
    // Printing is refused while an invoice window is open. The dialog stays open so the user can
    // close that window and press OK again.
    if (TfrmARInvoice::anyOpen(m_context)) {
        m_context.messages.error(messages::InvoiceWindowOpen, this);
        return;
    }
    const reports::PageSetup pageSetup =
        reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    QPrinter printer;
    printer.setPageSize(pageSetup.paper);
    // Two collated copies are set before the chooser runs, and the chooser may still change them.
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    if (!m_chooser(printer, this))
        return; // the dialog stays open
    const company::Company company =
        company::readCompany(m_context.db).value_or(company::Company{});
    ARInvoicePrintSteps steps;
    QString error;
    // Any error text from printDirect lands in the local error, and the NotPrinted branch shows
    // it.
    steps.print = [&](const std::vector<InvoiceToPrint>& invoices) {
        ui::BusyCursor cursor;
        std::unique_ptr<TrptARInvoice> report =
            buildARInvoiceReport(invoices, company, pageSetup, m_context.locale);
        return reports::printDirect(*report, printer, &error);
    };
    // Before the question, the label switches to the count to be updated. A No answer returns
    // false and leaves that text in place.
    steps.printedOk = [this] {
        m_count->setText(messages::invoicesToBeUpdated(m_invoiceCount));
        if (!m_context.messages.confirmYesNo(messages::PrintedOk, this))
            return false;
        m_count->setText(messages::UpdatingInvoices);
        return true;
    };
    // The bar moves one step for each invoice marked, up to m_invoiceCount.
    steps.marked = [this] {
        m_progress->setValue(m_progress->value() + 1);
    };
    ui::MessagesBusyHandler busy(m_context.messages, this);
    const ARInvoicePrintResult result = printARInvoices(m_context.db, busy, false, m_only, steps);
    switch (result.outcome) {
    case ARInvoicePrintResult::Outcome::Printed:
        // The dialog is accepted only when something was marked. A reprint prints but marks
        // nothing, so it closes as rejected.
        if (result.marked > 0)
            QDialog::accept();
        else
            reject(); // a reprint marks nothing
        return;
    // A refusal shows its message and leaves the dialog open for another try.
    case ARInvoicePrintResult::Outcome::Refused:
        m_context.messages.error(result.message, this);
        return;
    case ARInvoicePrintResult::Outcome::NotPrinted:
        if (!error.isEmpty())
            m_context.messages.error(error, this);
        reject();
        return;
    case ARInvoicePrintResult::Outcome::NothingToPrint:
    case ARInvoicePrintResult::Outcome::Cancelled:
        reject();
        return;
    }
}

} // namespace ar
