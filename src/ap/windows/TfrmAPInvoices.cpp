/*
 * Lists AP invoices through a row model built from the shared invoice-list columns, with due date,
 * GL period, posted and description added. The model reads its rows by calling listAPInvoices with
 * listQuery, where the outstanding switch, the sort choice and the filter dialog meet. New, Edit
 * and Delete reach the database through the overrides here. Find searches the model's current rows
 * and moves the list with positionOn. Cheques opens the cheque dialog for the current row.
 */
#include "TfrmAPInvoices.h"

#include "APMessages.h"
#include "CompanyRecord.h"
#include "DisplayFormats.h"
#include "DocumentListColumns.h"
#include "Messages.h"
#include "StoreError.h"
#include "TfrmAPInvoice.h"
#include "TfrmAPInvoiceCheques.h"
#include "TfrmAPInvoicesFilter.h"
#include "TfrmAPInvoicesFind.h"
#include "TfrmPreview.h"
#include "TrptAPInvoices.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

namespace ap {

namespace {

// In the order of APInvoiceOrder.
ui::ListWindowSetup invoicesSetup()
{
    // listQuery casts the chosen sort index straight to APInvoiceOrder, so moving a caption here
    // changes the order it asks for. The starting choice is DateDescending.
    return ui::DocumentListWindow::partyDocumentsSetup(
        QStringLiteral("AP Invoices"), 120,
        {QStringLiteral("&Date|&Ascending"), QStringLiteral("&Date|&Descending"),
         QStringLiteral("&Vendor no."), QStringLiteral("&Name"), QStringLiteral("&Invoice no."),
         QStringLiteral("&Amount"), QStringLiteral("&Owing"),
         QStringLiteral("D&ue Date|&Ascending"), QStringLiteral("D&ue Date|&Descending")},
        static_cast<int>(APInvoiceOrder::DateDescending));
}

} // namespace

// The key lambda gives apInvoiceID, which is used for positioning and deletion. The reload lambda
// calls listQuery on every read, so a changed filter or sort takes effect at the next read without
// rebuilding the model.
TfrmAPInvoices::TfrmAPInvoices(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : PostingListWindow(context, invoicesSetup(), printerIsA4, parent)
    , m_rows(new ui::RowTableModel<APInvoiceListRow>(
          ui::invoiceListColumns<APInvoiceListRow>(
              QStringLiteral("Vendor no."), 72,
              [](const APInvoiceListRow& row) -> ui::InvoiceListShown {
                  return {row.invoice.invoiceDate,
                          row.vendorNo,
                          row.vendorName,
                          row.invoice.invoiceNo,
                          row.invoice.invoiceAmount,
                          row.invoice.owing};
              },
              context.locale, [this] { return today(); },
              {{QStringLiteral("Due"), 75,
                [locale = context.locale](const APInvoiceListRow& row) {
                    return core::formatDate(row.invoice.dueDate, locale);
                }},
               ui::periodColumn<APInvoiceListRow>([](const APInvoiceListRow& row) {
                   return std::pair{row.invoice.glPeriod, row.invoice.glYear};
               }),
               ui::yesNoColumn<APInvoiceListRow>(
                   QStringLiteral("Posted"), 50,
                   [](const APInvoiceListRow& row) { return row.invoice.posted; }),
               {QStringLiteral("Description"), 180,
                [](const APInvoiceListRow& row) {
                    return row.invoice.description;
                }}}),
          [](const APInvoiceListRow& row) { return row.invoice.apInvoiceID; },
          [this] { return listAPInvoices(this->context().db, listQuery()); }))
    , m_filter(new TfrmAPInvoicesFilter(context, this))
    , m_find(new TfrmAPInvoicesFind(
          context, [this] { return m_rows->rows(); }, [this](qint64 id) { return positionOn(id); },
          this))
{
    setObjectName(QStringLiteral("frmAPInvoices"));
    setModel(m_rows);
    setFilterDialog(m_filter);

    // The invoice find dialog searches the rows the list shows, by vendor and invoice number.
    setDocumentFind(m_find);

    // Post, the outstanding item and the Vendor command come from the list base. The Vendor
    // command uses currentParty below and passes "Vendors" as its access name.
    addPostCommand();
    addOutstandingItem();
    addPartyCommand(tr("&Vendor"), QStringLiteral("mnuVendor"), QStringLiteral("Vendors"));

    // The cheques that pay the current invoice.
    auto* cheques = new QAction(tr("&Cheques"), this);
    cheques->setObjectName(QStringLiteral("mnuCheques"));
    connect(cheques, &QAction::triggered, this, [this] {
        // With no current row, the command does nothing.
        const APInvoiceListRow* row = currentRowIn(*m_rows);
        if (!row)
            return;
        // The cheque dialog is modal and lives on the stack. It reads its rows when it is built,
        // so it shows the cheques as they stand when the command is chosen.
        TfrmAPInvoiceCheques window(this->context(), row->invoice.apInvoiceID,
                                    row->invoice.invoiceNo, this);
        window.exec();
    });
    // One action sits in both the View menu and the popup menu, so both run the same handler.
    viewMenu()->addAction(cheques);
    popupMenu()->addAction(cheques);
}

APInvoiceListQuery TfrmAPInvoices::listQuery() const
{
    // Outstanding and order always come from the window. The filter's parts are added only while
    // the filter is on, so a filter that is set and then switched off leaves the query unfiltered.
    APInvoiceListQuery query;
    query.outstanding = outstanding();
    query.order = static_cast<APInvoiceOrder>(sortIndex());
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

ui::RecordWindow* TfrmAPInvoices::createRecordWindow(std::optional<qint64> key)
{
    // A missing company row falls back to a default-constructed Company instead of refusing to
    // open.
    const company::Company company =
        company::readCompany(context().db).value_or(company::Company{});
    // Another workstation holding APInvCtl starts no invoice.
    return openDocument<APInvoice>(
        key, [&] { return newAPInvoice(context().db, company, today()); },
        [this](qint64 id) { return readAPInvoice(context().db, id); },
        [&](const APInvoice& invoice, bool isNew) {
            return new TfrmAPInvoice(context(), company, invoice, isNew);
        });
}

QString TfrmAPInvoices::deleteCaption(qint64 key) const
{
    // A key no longer in the model gives an empty caption rather than failing.
    const APInvoiceListRow* row = rowOfKeyIn(*m_rows, key);
    return row ? row->invoice.invoiceNo : QString();
}

std::optional<core::Problem> TfrmAPInvoices::deleteRow(qint64 key)
{
    // Any problem that deleteAPInvoice reports is handed back to the list base unchanged.
    return deleteAPInvoice(context().db, key);
}

QString TfrmAPInvoices::deleteQuestion(qint64 key) const
{
    const APInvoiceListRow* row = rowOfKeyIn(*m_rows, key);
    return messages::deleteInvoiceQuestion(row ? row->invoice.invoiceNo : QString());
}

int TfrmAPInvoices::documentsToPost()
{
    // This counts from the database, not from the rows shown, so invoices hidden by the filter or
    // the outstanding switch still count.
    return countUnpostedAPInvoices(context().db);
}

void TfrmAPInvoices::print()
{
    APInvoicesReportOptions options;
    // The report uses the same query as the list, so it prints the rows the list shows, in the
    // same order and under the same filter.
    options.query = listQuery();
    reports::TfrmPreview::previewList(options, printerIsA4(), context().locale, context().messages,
                                      [this](const APInvoicesReportOptions& laid) {
                                          return buildAPInvoicesReport(context().db, laid);
                                      });
}

std::optional<ui::DocumentListWindow::RowParty> TfrmAPInvoices::currentParty() const
{
    // With no current row there is no party, so the vendor command has nothing to open.
    const APInvoiceListRow* row = currentRowIn(*m_rows);
    if (!row)
        return std::nullopt;
    return RowParty{row->invoice.vendorID, row->vendorName, row->phone, row->eMail};
}

} // namespace ap
