#include "TfrmARPayments.h"

#include "ARPaymentMessages.h"
#include "AccessChecker.h"
#include "BusyCursor.h"
#include "CompanyRecord.h"
#include "DisplayFormats.h"
#include "ListNavigator.h"
#include "ReportPrinting.h"
#include "StoreError.h"
#include "TfrmARPayment.h"
#include "TfrmARPaymentsFilter.h"
#include "TfrmARPaymentsFind.h"
#include "TfrmPreview.h"
#include "TrptARPayments.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QToolBar>

namespace ar {

namespace {

// In the order of ARPaymentOrder.
ui::ListWindowSetup paymentsSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("AR Payments");
    setup.helpName = QStringLiteral("AR Payments");
    setup.helpContext = 230;
    setup.sortOptions = {QStringLiteral("&Date|&Ascending"), QStringLiteral("&Date|&Descending"),
                         QStringLiteral("&Customer no."),    QStringLiteral("&Name"),
                         QStringLiteral("C&heque no."),      QStringLiteral("A&mount")};
    setup.defaultSort = static_cast<int>(ARPaymentOrder::DateDescending);
    setup.outstandingView = true;
    setup.phoneAndEmail = true;
    setup.designClientHeight = 300;
    return setup;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

TfrmARPayments::TfrmARPayments(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, paymentsSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<ARPaymentListRow>(
          {{QStringLiteral("Date"), 75,
            [this](const ARPaymentListRow& row) {
                return core::formatDate(row.payment.paymentDate, this->context().locale);
            }},
           {QStringLiteral("Customer no."), 88,
            [](const ARPaymentListRow& row) {
                return row.customerNo;
            }},
           {QStringLiteral("Name"), 170,
            [](const ARPaymentListRow& row) {
                return row.customerName;
            }},
           {QStringLiteral("Cheque no."), 72,
            [](const ARPaymentListRow& row) {
                return row.payment.chequeNo;
            }},
           {QStringLiteral("Amount"), 85,
            [this](const ARPaymentListRow& row) {
                return row.payment.chequeAmount ? QVariant(row.payment.chequeAmount->toDisplayText(
                                                      this->context().locale))
                                                : QVariant();
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Period"), 55,
            [](const ARPaymentListRow& row) {
                return paymentPeriodText(row.payment);
            }},
           {QStringLiteral("Posted"), 50,
            [](const ARPaymentListRow& row) {
                return yesNo(row.payment.posted);
            }},
           {QStringLiteral("Reconciled"), 78,
            [](const ARPaymentListRow& row) {
                return yesNo(row.payment.reconciled);
            }}},
          [](const ARPaymentListRow& row) { return row.payment.paymentID; },
          [this] { return listARPayments(this->context().db, listQuery()); }))
    , m_post(new QAction(tr("&Post..."), this))
    , m_reconciled(new QAction(tr("&Reconciled"), this))
    , m_outstandingItem(new QAction(tr("&Outstanding"), this))
    , m_customer(new QAction(tr("&Customer"), this))
    , m_filter(new TfrmARPaymentsFilter(context, this))
    , m_find(new TfrmARPaymentsFind(
          context, [this] { return m_rows->rows(); }, [this](qint64 id) { return positionOn(id); },
          this))
    , m_today([] { return QDate::currentDate(); })
    , m_postRunner(&TfrmARPaymentsPost::execDialog)
    , m_jvPostRunner(&gl::TfrmJVsPost::execDialog)
{
    setObjectName(QStringLiteral("frmARPayments"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    // The payment find dialog searches the rows the list shows, by customer and cheque number.
    showFindCommand();

    m_post->setObjectName(QStringLiteral("mnuPost"));
    connect(m_post, &QAction::triggered, this, &TfrmARPayments::postPayments);
    m_reconciled->setObjectName(QStringLiteral("mnuReconciled"));
    m_reconciled->setCheckable(true);
    connect(m_reconciled, &QAction::triggered, this, &TfrmARPayments::toggleCurrentReconciled);
    recordsMenu()->addSeparator();
    recordsMenu()->addAction(m_post);
    recordsMenu()->addAction(m_reconciled);
    popupMenu()->addAction(m_reconciled);
    toolBar()->addAction(m_post);
    if (QWidget* button = toolBar()->widgetForAction(m_post))
        button->setObjectName(QStringLiteral("btnPost"));

    m_outstandingItem->setObjectName(QStringLiteral("mnuOutstanding"));
    m_outstandingItem->setCheckable(true);
    m_outstandingItem->setChecked(outstanding());
    m_outstandingItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_outstandingItem, &QAction::toggled, this, [this](bool on) { setOutstanding(on); });
    m_customer->setObjectName(QStringLiteral("mnuCustomer"));
    connect(m_customer, &QAction::triggered, this, &TfrmARPayments::showCustomer);
    const QList<QAction*> viewItems = viewMenu()->actions();
    QAction* first = viewItems.isEmpty() ? nullptr : viewItems.first();
    viewMenu()->insertAction(first, m_outstandingItem);
    viewMenu()->addAction(m_customer);
    popupMenu()->addAction(m_customer);
    connect(recordsMenu(), &QMenu::aboutToShow, this, &TfrmARPayments::updateReconciledMark);
    connect(popupMenu(), &QMenu::aboutToShow, this, &TfrmARPayments::updateReconciledMark);
}

void TfrmARPayments::showFindDialog()
{
    m_find->exec();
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

std::optional<ARPaymentListRow> TfrmARPayments::rowOfKey(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

const ARPaymentListRow* TfrmARPayments::currentListRow() const
{
    const int row = currentRow();
    if (row < 0 || row >= m_rows->rowCount())
        return nullptr;
    return &m_rows->rowAt(row);
}

ui::RecordWindow* TfrmARPayments::createRecordWindow(std::optional<qint64> key)
{
    const company::Company company =
        company::readCompany(context().db).value_or(company::Company{});
    // Another workstation holding ARPmtCtl starts no payment.
    return openDocument<ARPayment>(
        key, [&] { return newARPayment(context().db, company, m_today()); },
        [this](qint64 id) { return readARPayment(context().db, id); },
        [&](const ARPayment& payment, bool isNew) {
            return new TfrmARPayment(context(), company, payment, isNew);
        });
}

QString TfrmARPayments::deleteCaption(qint64 key) const
{
    const std::optional<ARPaymentListRow> row = rowOfKey(key);
    return row ? row->payment.chequeNo : QString();
}

std::optional<core::Problem> TfrmARPayments::deleteRow(qint64 key)
{
    return deleteARPayment(context().db, key);
}

QString TfrmARPayments::deleteQuestion(qint64 key) const
{
    const std::optional<ARPaymentListRow> row = rowOfKey(key);
    return row ? messages::deletePaymentQuestion(row->payment.chequeNo) : QString();
}

void TfrmARPayments::updateReconciledMark()
{
    const ARPaymentListRow* row = currentListRow();
    m_reconciled->setEnabled(row != nullptr);
    m_reconciled->setChecked(row && row->payment.reconciled);
}

void TfrmARPayments::toggleCurrentReconciled()
{
    const ARPaymentListRow* row = currentListRow();
    if (!row)
        return;
    const qint64 paymentID = row->payment.paymentID;
    const int at = currentRow();
    try {
        toggleReconciled(context().db, paymentID);
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
    refresh();
    if (!positionOn(paymentID) && rowCount() > 0)
        grid()->selectRow(std::min(at, rowCount() - 1));
}

void TfrmARPayments::showCustomer()
{
    const ARPaymentListRow* row = currentListRow();
    if (!row || !row->payment.customerID || !context().navigator)
        return;
    if (context().access &&
        !context().access->CheckAccess(QStringLiteral("Customers"), QStringLiteral("Customers")))
        return;
    context().navigator->openListOnRow(QStringLiteral("Customers"), row->payment.customerID);
}

bool TfrmARPayments::runPostingDialogs()
{
    TfrmARPaymentsPost dialog(context(), this);
    if (!m_postRunner(dialog))
        return false;
    gl::TfrmJVsPost::offer(context(), this, m_jvPostRunner);
    return true;
}

void TfrmARPayments::postPayments()
{
    runPostingDialogs();
    refresh();
}

void TfrmARPayments::print()
{
    ARPaymentsReportOptions options;
    options.query = listQuery();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptARPayments> report;
    {
        ui::BusyCursor busy;
        report = buildARPaymentsReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

QString TfrmARPayments::currentEmail() const
{
    const ARPaymentListRow* row = currentListRow();
    return row ? row->eMail : QString();
}

ui::PhoneCall TfrmARPayments::currentPhone() const
{
    const ARPaymentListRow* row = currentListRow();
    if (!row)
        return {};
    return {row->customerName, row->phone};
}

void TfrmARPayments::offerOnClose()
{
    if (countPaymentsToPost(context().db) > 0 && runPostingDialogs())
        refresh();
}

} // namespace ar
