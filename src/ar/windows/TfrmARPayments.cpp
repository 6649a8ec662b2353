#include "TfrmARPayments.h"

#include "ARPaymentMessages.h"
#include "CompanyRecord.h"
#include "DisplayFormats.h"
#include "DocumentListColumns.h"
#include "Messages.h"
#include "StoreError.h"
#include "TfrmARPayment.h"
#include "TfrmARPaymentsFilter.h"
#include "TfrmARPaymentsFind.h"
#include "TfrmPreview.h"
#include "TrptARPayments.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

namespace ar {

namespace {

// In the order of ARPaymentOrder.
ui::ListWindowSetup paymentsSetup()
{
    return ui::DocumentListWindow::partyDocumentsSetup(
        QStringLiteral("AR Payments"), 230,
        {QStringLiteral("&Date|&Ascending"), QStringLiteral("&Date|&Descending"),
         QStringLiteral("&Customer no."), QStringLiteral("&Name"), QStringLiteral("C&heque no."),
         QStringLiteral("A&mount")},
        static_cast<int>(ARPaymentOrder::DateDescending));
}

// The payment list columns; Reconciled says "Statement" where a finished bank statement set the
// mark rather than a hand in this list.
std::vector<ui::ListColumn<ARPaymentListRow>>
paymentColumns(const QLocale& locale, const std::map<qint64, qint64>& byStatement)
{
    std::vector<ui::ListColumn<ARPaymentListRow>> columns =
        ui::paymentListColumns<ARPaymentListRow>(
            QStringLiteral("Customer no."), 88,
            [](const ARPaymentListRow& row) -> ui::PaymentListShown {
                return {row.document.paymentDate,
                        row.partyNo,
                        row.partyName,
                        row.document.chequeNo,
                        row.document.chequeAmount,
                        paymentPeriodText(row.document),
                        row.document.posted,
                        row.document.reconciled};
            },
            locale);
    columns[ui::PaymentListColumns::Reconciled].display = [&byStatement](
                                                              const ARPaymentListRow& row) {
        if (!row.document.reconciled)
            return QVariant(QStringLiteral("No"));
        return QVariant(byStatement.contains(row.document.paymentID) ? QStringLiteral("Statement")
                                                                     : QStringLiteral("Yes"));
    };
    return columns;
}

} // namespace

TfrmARPayments::TfrmARPayments(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : PostingListWindow(context, paymentsSetup(), printerIsA4, parent)
    , m_rows(new ui::RowTableModel<ARPaymentListRow>(
          paymentColumns(context.locale, m_byStatement),
          [](const ARPaymentListRow& row) { return row.document.paymentID; },
          [this] {
              m_byStatement = paymentsReconciledByStatement(this->context().db);
              return listARPayments(this->context().db, listQuery());
          }))
    , m_filter(new TfrmARPaymentsFilter(context, this))
    , m_find(new TfrmARPaymentsFind(
          context, [this] { return m_rows->rows(); }, [this](qint64 id) { return positionOn(id); },
          this))
{
    setObjectName(QStringLiteral("frmARPayments"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    // The payment find dialog searches the rows the list shows, by customer and cheque number.
    setDocumentFind(m_find);

    addPostCommand();
    addReconciledCommand();

    addOutstandingItem();
    addPartyCommand(tr("&Customer"), QStringLiteral("mnuCustomer"), QStringLiteral("Customers"));
}

ARPaymentListQuery TfrmARPayments::listQuery() const
{
    ARPaymentListQuery query;
    query.outstanding = outstanding();
    query.order = static_cast<ARPaymentOrder>(sortIndex());
    query.customerID = m_customerFilter;
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

void TfrmARPayments::setCustomerFilter(std::optional<qint64> customerID)
{
    m_customerFilter = customerID;
    refresh();
}

ui::RecordWindow* TfrmARPayments::createRecordWindow(std::optional<qint64> key)
{
    const company::Company company =
        company::readCompany(context().db).value_or(company::Company{});
    // Another workstation holding ARPmtCtl starts no payment.
    return openDocument<ARPayment>(
        key, [&] { return newARPayment(context().db, company, today()); },
        [this](qint64 id) { return readARPayment(context().db, id); },
        [&](const ARPayment& payment, bool isNew) {
            return new TfrmARPayment(context(), company, payment, isNew);
        });
}

QString TfrmARPayments::deleteCaption(qint64 key) const
{
    const ARPaymentListRow* row = rowOfKeyIn(*m_rows, key);
    return row ? row->document.chequeNo : QString();
}

std::optional<core::Problem> TfrmARPayments::deleteRow(qint64 key)
{
    return deleteARPayment(context().db, key);
}

QString TfrmARPayments::deleteQuestion(qint64 key) const
{
    const ARPaymentListRow* row = rowOfKeyIn(*m_rows, key);
    return row ? messages::deletePaymentQuestion(row->document.chequeNo) : QString();
}

std::optional<bool> TfrmARPayments::currentReconciled() const
{
    const ARPaymentListRow* row = currentRowIn(*m_rows);
    return row ? std::optional<bool>(row->document.reconciled) : std::nullopt;
}

void TfrmARPayments::toggleReconciledOf(qint64 key)
{
    // A mark that a finished statement set stays in step with its matches unless the user insists.
    const ARPaymentListRow* row = rowOfKeyIn(*m_rows, key);
    const auto statement = m_byStatement.find(key);
    if (row && row->document.reconciled && statement != m_byStatement.end()) {
        const ui::MessageBox box{ui::ApplicationTitle,
                                 messages::paymentReconciledByStatement(statement->second),
                                 ui::MessageIcon::Confirmation,
                                 {ui::MessageButton::Yes, ui::MessageButton::No},
                                 ui::MessageButton::No};
        if (context().messages.show(box, this) != ui::MessageButton::Yes)
            return;
    }
    toggleReconciled(context().db, key);
}

int TfrmARPayments::documentsToPost()
{
    return countPaymentsToPost(context().db);
}

void TfrmARPayments::print()
{
    ARPaymentsReportOptions options;
    options.query = listQuery();
    reports::TfrmPreview::previewList(options, printerIsA4(), context().locale, context().messages,
                                      [this](const ARPaymentsReportOptions& laid) {
                                          return buildARPaymentsReport(context().db, laid);
                                      });
}

std::optional<ui::DocumentListWindow::RowParty> TfrmARPayments::currentParty() const
{
    const ARPaymentListRow* row = currentRowIn(*m_rows);
    if (!row)
        return std::nullopt;
    return RowParty{row->document.customerID, row->partyName, row->phone, row->eMail};
}

} // namespace ar
