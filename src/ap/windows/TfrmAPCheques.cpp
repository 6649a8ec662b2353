#include "TfrmAPCheques.h"

#include "APMessages.h"
#include "CompanyRecord.h"
#include "DisplayFormats.h"
#include "DocumentListColumns.h"
#include "Messages.h"
#include "StoreError.h"
#include "TfrmAPCheque.h"
#include "TfrmAPChequeNew.h"
#include "TfrmAPChequesFilter.h"
#include "TfrmAPChequesFind.h"
#include "TfrmAPChequesPrint.h"
#include "TfrmPreview.h"
#include "TrptAPCheques.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

namespace ap {

namespace {

// In the order of APChequeOrder.
ui::ListWindowSetup chequesSetup()
{
    return ui::DocumentListWindow::partyDocumentsSetup(
        QStringLiteral("AP Cheques"), 130,
        {QStringLiteral("&Date|&Ascending"), QStringLiteral("&Date|&Descending"),
         QStringLiteral("&Vendor no."), QStringLiteral("&Name"), QStringLiteral("&Cheque no."),
         QStringLiteral("&Amount")},
        static_cast<int>(APChequeOrder::DateDescending));
}

// The payment list columns; Reconciled says "Statement" where a finished bank statement set the
// mark rather than a hand in this list.
std::vector<ui::ListColumn<APChequeListRow>>
chequeColumns(const QLocale& locale, const std::map<qint64, qint64>& byStatement)
{
    std::vector<ui::ListColumn<APChequeListRow>> columns = ui::paymentListColumns<APChequeListRow>(
        QStringLiteral("Vendor no."), 72,
        [](const APChequeListRow& row) -> ui::PaymentListShown {
            return {row.document.chequeDate,
                    row.partyNo,
                    row.partyName,
                    chequeNoText(row.document),
                    row.document.chequeAmount,
                    chequePeriodText(row.document),
                    row.document.posted,
                    row.document.reconciled};
        },
        locale);
    columns[ui::PaymentListColumns::Reconciled].display = [&byStatement](
                                                              const APChequeListRow& row) {
        if (!row.document.reconciled)
            return QVariant(QStringLiteral("No"));
        return QVariant(byStatement.contains(row.document.chequeID) ? QStringLiteral("Statement")
                                                                    : QStringLiteral("Yes"));
    };
    return columns;
}

} // namespace

TfrmAPCheques::TfrmAPCheques(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : PostingListWindow(context, chequesSetup(), printerIsA4, parent)
    , m_rows(new ui::RowTableModel<APChequeListRow>(
          chequeColumns(context.locale, m_byStatement),
          [](const APChequeListRow& row) { return row.document.chequeID; },
          [this] {
              m_byStatement = chequesReconciledByStatement(this->context().db);
              return listAPCheques(this->context().db, listQuery());
          }))
    , m_filter(new TfrmAPChequesFilter(context, this))
    , m_find(new TfrmAPChequesFind(
          context, [this] { return m_rows->rows(); }, [this](qint64 id) { return positionOn(id); },
          this))
    , m_newRunner([](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; })
{
    setObjectName(QStringLiteral("frmAPCheques"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    // The cheque find dialog searches the rows the list shows, by vendor and cheque number.
    setDocumentFind(m_find);

    addPostCommand();
    addReconciledCommand();

    auto* printCheques = new QAction(tr("Print &Cheques..."), this);
    printCheques->setObjectName(QStringLiteral("mnuPrintCheques"));
    connect(printCheques, &QAction::triggered, this, [this] {
        TfrmAPChequesPrint dialog(this->context(), this);
        if (dialog.exec() == QDialog::Accepted)
            refresh();
    });
    const QList<QAction*> fileItems = fileMenu()->actions();
    fileMenu()->insertAction(fileItems.size() > 1 ? fileItems.at(1) : nullptr, printCheques);

    addOutstandingItem();
    addPartyCommand(tr("&Vendor"), QStringLiteral("mnuVendor"), QStringLiteral("Vendors"));
}

APChequeListQuery TfrmAPCheques::listQuery() const
{
    APChequeListQuery query;
    query.outstanding = outstanding();
    query.order = static_cast<APChequeOrder>(sortIndex());
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

ui::RecordWindow* TfrmAPCheques::createRecordWindow(std::optional<qint64> key)
{
    const company::Company company =
        company::readCompany(context().db).value_or(company::Company{});
    // New first asks how: one cheque by hand, or the cheque run.
    if (!key && m_newRunner) {
        if (!m_selection)
            m_selection = new TfrmAPChequeNew(context(), company, this);
        const bool ok = m_newRunner(*m_selection);
        if (m_selection->batchRan())
            refresh();
        if (!ok || !m_selection->singleCheque())
            return nullptr;
    }
    // Another workstation holding APChqCtl starts no cheque.
    return openDocument<APCheque>(
        key, [&] { return newAPCheque(context().db, company, today()); },
        [this](qint64 id) { return readAPCheque(context().db, id); },
        [&](const APCheque& cheque, bool isNew) {
            return new TfrmAPCheque(context(), company, cheque, isNew);
        });
}

QString TfrmAPCheques::deleteCaption(qint64 key) const
{
    const APChequeListRow* row = rowOfKeyIn(*m_rows, key);
    return row ? chequeNoText(row->document) : QString();
}

std::optional<core::Problem> TfrmAPCheques::deleteRow(qint64 key)
{
    return deleteAPCheque(context().db, key);
}

QString TfrmAPCheques::deleteQuestion(qint64 key) const
{
    const APChequeListRow* row = rowOfKeyIn(*m_rows, key);
    return row ? messages::deleteChequeQuestion(row->document.chequeNo, row->partyName) : QString();
}

std::optional<bool> TfrmAPCheques::currentReconciled() const
{
    const APChequeListRow* row = currentRowIn(*m_rows);
    return row ? std::optional<bool>(row->document.reconciled) : std::nullopt;
}

void TfrmAPCheques::toggleReconciledOf(qint64 key)
{
    // A mark that a finished statement set stays in step with its matches unless the user insists.
    const APChequeListRow* row = rowOfKeyIn(*m_rows, key);
    const auto statement = m_byStatement.find(key);
    if (row && row->document.reconciled && statement != m_byStatement.end()) {
        const ui::MessageBox box{ui::ApplicationTitle,
                                 messages::chequeReconciledByStatement(statement->second),
                                 ui::MessageIcon::Confirmation,
                                 {ui::MessageButton::Yes, ui::MessageButton::No},
                                 ui::MessageButton::No};
        if (context().messages.show(box, this) != ui::MessageButton::Yes)
            return;
    }
    toggleReconciled(context().db, key);
}

int TfrmAPCheques::documentsToPost()
{
    return countChequesToPost(context().db);
}

void TfrmAPCheques::print()
{
    APChequesReportOptions options;
    options.query = listQuery();
    reports::TfrmPreview::previewList(options, printerIsA4(), context().locale, context().messages,
                                      [this](const APChequesReportOptions& laid) {
                                          return buildAPChequesReport(context().db, laid);
                                      });
}

std::optional<ui::DocumentListWindow::RowParty> TfrmAPCheques::currentParty() const
{
    const APChequeListRow* row = currentRowIn(*m_rows);
    if (!row)
        return std::nullopt;
    return RowParty{row->document.vendorID, row->partyName, row->phone, row->eMail};
}

} // namespace ap
