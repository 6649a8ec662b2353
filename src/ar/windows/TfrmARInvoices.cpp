/*
 * The AR invoice list, built on PostingListWindow. Its RowTableModel loads rows from
 * listARInvoices with the query listQuery builds from the outstanding switch, the sort order and
 * the filter. New first passes through the TfrmARInvoiceNew dialog, kept between openings, before
 * a TfrmARInvoice opens, while an existing invoice is read by its key. Menu actions print the
 * selected or all unprinted invoices and show an invoice's payments. The delete, report, party and
 * posting-count overrides supply the base window's commands.
 */
#include "TfrmARInvoices.h"

#include "ARInvoicePosting.h"
#include "CompanyRecord.h"
#include "DisplayFormats.h"
#include "DocumentListColumns.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "TfrmARInvoice.h"
#include "TfrmARInvoiceNew.h"
#include "TfrmARInvoicePayments.h"
#include "TfrmARInvoicesFilter.h"
#include "TfrmARInvoicesFind.h"
#include "TfrmPreview.h"
#include "TrptARInvoices.h"

#include <QAction>
#include <QMenu>

namespace ar {

namespace {

// In the order of ARInvoiceOrder.
ui::ListWindowSetup invoicesSetup()
{
    // listQuery casts the chosen label's index straight to ARInvoiceOrder, so adding or moving a
    // label shifts every later order. The default is passed the same way, as the enum's index.
    return ui::DocumentListWindow::partyDocumentsSetup(
        QStringLiteral("AR Invoices"), 220,
        {QStringLiteral("&Date|&Ascending"), QStringLiteral("&Date|&Descending"),
         QStringLiteral("&Customer no."), QStringLiteral("&Name"), QStringLiteral("&Invoice no."),
         QStringLiteral("&Amount"), QStringLiteral("&Owing")},
        static_cast<int>(ARInvoiceOrder::DateDescending));
}

} // namespace

// Each row is keyed by arInvoiceID. The loader lambda calls listQuery at every read, so the order,
// outstanding switch and filter in force then decide the rows. The find dialog searches the
// model's current rows and positions the list by id.
TfrmARInvoices::TfrmARInvoices(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : PostingListWindow(context, invoicesSetup(), printerIsA4, parent)
    , m_rows(new ui::RowTableModel<ARInvoiceListRow>(
          ui::invoiceListColumns<ARInvoiceListRow>(
              QStringLiteral("Customer no."), 88,
              [](const ARInvoiceListRow& row) -> ui::InvoiceListShown {
                  return {row.invoice.invoiceDate,   row.customerNo,
                          row.customerName,          row.invoice.invoiceNo,
                          row.invoice.invoiceAmount, row.invoice.owing};
              },
              context.locale, [this] { return today(); },
              {ui::yesNoColumn<ARInvoiceListRow>(
                   QStringLiteral("Printed"), 50,
                   [](const ARInvoiceListRow& row) { return row.invoice.printed; }),
               ui::yesNoColumn<ARInvoiceListRow>(
                   QStringLiteral("Posted"), 50,
                   [](const ARInvoiceListRow& row) { return row.invoice.posted; }),
               ui::periodColumn<ARInvoiceListRow>([](const ARInvoiceListRow& row) {
                   return std::pair{row.invoice.glPeriod, row.invoice.glYear};
               })}),
          [](const ARInvoiceListRow& row) { return row.invoice.arInvoiceID; },
          [this] { return listARInvoices(this->context().db, listQuery()); }))
    , m_filter(new TfrmARInvoicesFilter(context, this))
    , m_find(new TfrmARInvoicesFind(
          context, [this] { return m_rows->rows(); }, [this](qint64 id) { return positionOn(id); },
          this))
    , m_printSelected(new QAction(tr("Print &Selected Invoice..."), this))
    , m_printUnprinted(new QAction(tr("Print &All Unprinted Invoices..."), this))
    , m_printRunner([](TfrmARInvoicesPrint& dialog) { return dialog.exec() == QDialog::Accepted; })
    , m_newRunner([](TfrmARInvoiceNew& dialog) { return dialog.exec() == QDialog::Accepted; })
    , m_timeSheetWindowOpen([] { return false; })
{
    setObjectName(QStringLiteral("frmARInvoices"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    // The invoice find dialog searches the rows the list shows, by customer and invoice number.
    setDocumentFind(m_find);

    addOutstandingItem();
    addPostCommand();

    // The invoices themselves print from the File menu beside the list report.
    action(ui::ListCommand::Print)->setText(tr("&Print List..."));
    m_printSelected->setObjectName(QStringLiteral("mnuPrintSelected"));
    m_printUnprinted->setObjectName(QStringLiteral("mnuPrintUnprinted"));
    connect(m_printSelected, &QAction::triggered, this, [this] { printInvoices(true); });
    connect(m_printUnprinted, &QAction::triggered, this, [this] { printInvoices(false); });
    fileMenu()->insertAction(action(ui::ListCommand::Print), m_printSelected);
    fileMenu()->insertAction(action(ui::ListCommand::Print), m_printUnprinted);
    auto* printPopup = new QAction(tr("Print..."), this);
    printPopup->setObjectName(QStringLiteral("mnuPopupPrint"));
    // The popup's Print prints the current invoice only, like Print Selected Invoice.
    connect(printPopup, &QAction::triggered, this, [this] { printInvoices(true); });
    popupMenu()->addAction(printPopup);

    // The payments allocated to the current invoice.
    auto* payments = new QAction(tr("Pa&yments"), this);
    payments->setObjectName(QStringLiteral("mnuPayments"));
    connect(payments, &QAction::triggered, this, [this] {
        // With no current row the command does nothing.
        const ARInvoiceListRow* row = currentRowIn(*m_rows);
        if (!row)
            return;
        TfrmARInvoicePayments window(this->context(), row->invoice.arInvoiceID,
                                     row->invoice.invoiceNo, this);
        window.exec();
    });
    viewMenu()->addAction(payments);
    popupMenu()->addAction(payments);
}

// With selectedOnly and no current invoice nothing is printed. Otherwise only stays empty, which
// asks for all unprinted invoices. The list is read again only when the runner reports OK.
void TfrmARInvoices::printInvoices(bool selectedOnly)
{
    std::optional<qint64> only;
    if (selectedOnly) {
        only = currentKey();
        if (!only)
            return;
    }
    TfrmARInvoicesPrint dialog(context(), printerIsA4(), only, this);
    if (m_printRunner(dialog))
        refresh();
}

ARInvoiceListQuery TfrmARInvoices::listQuery() const
{
    ARInvoiceListQuery query;
    query.outstanding = outstanding();
    query.order = static_cast<ARInvoiceOrder>(sortIndex());
    // The filter is applied last and only when switched on, on top of the outstanding switch and
    // the order.
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

ui::RecordWindow* TfrmARInvoices::createRecordWindow(std::optional<qint64> key)
{
    // The company is read at every opening, and a default Company stands in when none is read.
    const company::Company company =
        company::readCompany(context().db).value_or(company::Company{});
    // With no runner set, New skips the selection and goes straight to a manual invoice.
    if (!key && m_newRunner) {
        // The selection dialog is made once and kept, so its choices carry over between openings.
        // The time sheet check is handed on only here and in setTimeSheetWindowOpen.
        if (!m_newSelection) {
            m_newSelection = new TfrmARInvoiceNew(context(), company, today(), this);
            m_newSelection->setTimeSheetWindowOpen(m_timeSheetWindowOpen);
        }
        const bool ok = m_newRunner(*m_newSelection);
        // The list is read again whenever invoices were made, even when the dialog closed without
        // OK.
        if (m_newSelection->invoicesCreated())
            refresh();
        // Only OK with Manual chosen goes on to open an invoice window; AutoCreate has already
        // done its work inside the dialog.
        if (!ok || !m_newSelection->manualInvoice())
            return nullptr;
    }
    if (!key) {
        ui::MessagesBusyHandler busy(context().messages, this);
        const std::optional<ARInvoice> invoice = newARInvoice(context().db, company, today(), busy);
        // When newARInvoice returns nothing, no window opens.
        return invoice ? new TfrmARInvoice(context(), company, *invoice, true) : nullptr;
    }
    const std::optional<ARInvoice> invoice = readARInvoice(context().db, *key);
    // An invoice that can no longer be read makes the list refresh, so its row disappears, and no
    // window opens.
    if (!invoice) {
        refresh();
        return nullptr;
    }
    return new TfrmARInvoice(context(), company, *invoice, false);
}

void TfrmARInvoices::setTimeSheetWindowOpen(std::function<bool()> open)
{
    m_timeSheetWindowOpen = std::move(open);
    // An already built selection dialog needs the new check passed to it as well.
    if (m_newSelection)
        m_newSelection->setTimeSheetWindowOpen(m_timeSheetWindowOpen);
}

QString TfrmARInvoices::deleteCaption(qint64 key) const
{
    // A key not in the loaded rows gives an empty caption.
    const ARInvoiceListRow* row = rowOfKeyIn(*m_rows, key);
    return row ? row->invoice.invoiceNo : QString();
}

QString TfrmARInvoices::deleteQuestion(qint64 key) const
{
    return u"Delete invoice '" + deleteCaption(key) + u"'?";
}

std::optional<core::Problem> TfrmARInvoices::deleteRow(qint64 key)
{
    return deleteARInvoice(context().db, key);
}

void TfrmARInvoices::print()
{
    ARInvoicesReportOptions options;
    // The report takes the same query as the list, so it prints the rows, order and filter the
    // list shows.
    options.query = listQuery();
    options.today = today();
    reports::TfrmPreview::previewList(options, printerIsA4(), context().locale, context().messages,
                                      [this](const ARInvoicesReportOptions& laid) {
                                          return buildARInvoicesReport(context().db, laid);
                                      });
}

std::optional<ui::DocumentListWindow::RowParty> TfrmARInvoices::currentParty() const
{
    // With no current row there is no party, which is what the base window's party commands are
    // given.
    const ARInvoiceListRow* row = currentRowIn(*m_rows);
    if (!row)
        return std::nullopt;
    return RowParty{row->invoice.customerID, row->customerName, row->phone, row->eMail};
}

int TfrmARInvoices::documentsToPost()
{
    // The count comes from the database, not from the rows loaded in the list.
    return countARInvoicesToPost(context().db);
}

} // namespace ar
