#include "TfrmAPCheques.h"

#include "APMessages.h"
#include "AccessChecker.h"
#include "BusyCursor.h"
#include "CompanyRecord.h"
#include "DisplayFormats.h"
#include "ListNavigator.h"
#include "Messages.h"
#include "ReportPrinting.h"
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
#include <QToolBar>

namespace ap {

namespace {

// In the order of APChequeOrder.
ui::ListWindowSetup chequesSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("AP Cheques");
    setup.helpName = QStringLiteral("AP Cheques");
    setup.helpContext = 130;
    setup.sortOptions = {QStringLiteral("&Date|&Ascending"), QStringLiteral("&Date|&Descending"),
                         QStringLiteral("&Vendor no."),      QStringLiteral("&Name"),
                         QStringLiteral("&Cheque no."),      QStringLiteral("&Amount")};
    setup.defaultSort = static_cast<int>(APChequeOrder::DateDescending);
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

TfrmAPCheques::TfrmAPCheques(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, chequesSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<APChequeListRow>(
          {{QStringLiteral("Date"), 75,
            [this](const APChequeListRow& row) {
                return core::formatDate(row.cheque.chequeDate, this->context().locale);
            }},
           {QStringLiteral("Vendor no."), 72,
            [](const APChequeListRow& row) {
                return row.vendorNo;
            }},
           {QStringLiteral("Name"), 170,
            [](const APChequeListRow& row) {
                return row.vendorName;
            }},
           {QStringLiteral("Cheque no."), 72,
            [](const APChequeListRow& row) {
                return chequeNoText(row.cheque);
            }},
           {QStringLiteral("Amount"), 85,
            [this](const APChequeListRow& row) {
                return row.cheque.chequeAmount ? QVariant(row.cheque.chequeAmount->toDisplayText(
                                                     this->context().locale))
                                               : QVariant();
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Period"), 55,
            [](const APChequeListRow& row) {
                return chequePeriodText(row.cheque);
            }},
           {QStringLiteral("Posted"), 50,
            [](const APChequeListRow& row) {
                return yesNo(row.cheque.posted);
            }},
           {QStringLiteral("Reconciled"), 78,
            [](const APChequeListRow& row) {
                return yesNo(row.cheque.reconciled);
            }}},
          [](const APChequeListRow& row) { return row.cheque.chequeID; },
          [this] { return listAPCheques(this->context().db, listQuery()); }))
    , m_filter(new TfrmAPChequesFilter(context, this))
    , m_find(new TfrmAPChequesFind(
          context, [this] { return m_rows->rows(); }, [this](qint64 id) { return positionOn(id); },
          this))
    , m_post(new QAction(tr("&Post..."), this))
    , m_reconciled(new QAction(tr("&Reconciled"), this))
    , m_outstandingItem(new QAction(tr("&Outstanding"), this))
    , m_vendor(new QAction(tr("&Vendor"), this))
    , m_today([] { return QDate::currentDate(); })
    , m_postRunner(&TfrmAPChequesPost::execDialog)
    , m_jvPostRunner(&gl::TfrmJVsPost::execDialog)
    , m_newRunner([](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; })
{
    setObjectName(QStringLiteral("frmAPCheques"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    // The cheque find dialog searches the rows the list shows, by vendor and cheque number.
    showFindCommand();

    m_post->setObjectName(QStringLiteral("mnuPost"));
    connect(m_post, &QAction::triggered, this, &TfrmAPCheques::postCheques);
    m_reconciled->setObjectName(QStringLiteral("mnuReconciled"));
    m_reconciled->setCheckable(true);
    connect(m_reconciled, &QAction::triggered, this, &TfrmAPCheques::toggleCurrentReconciled);
    recordsMenu()->addSeparator();
    recordsMenu()->addAction(m_post);
    recordsMenu()->addAction(m_reconciled);
    popupMenu()->addAction(m_reconciled);
    toolBar()->addAction(m_post);
    if (QWidget* button = toolBar()->widgetForAction(m_post))
        button->setObjectName(QStringLiteral("btnPost"));

    auto* printCheques = new QAction(tr("Print &Cheques..."), this);
    printCheques->setObjectName(QStringLiteral("mnuPrintCheques"));
    connect(printCheques, &QAction::triggered, this, [this] {
        TfrmAPChequesPrint dialog(this->context(), this);
        if (dialog.exec() == QDialog::Accepted)
            refresh();
    });
    const QList<QAction*> fileItems = fileMenu()->actions();
    fileMenu()->insertAction(fileItems.size() > 1 ? fileItems.at(1) : nullptr, printCheques);

    m_outstandingItem->setObjectName(QStringLiteral("mnuOutstanding"));
    m_outstandingItem->setCheckable(true);
    m_outstandingItem->setChecked(outstanding());
    m_outstandingItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_outstandingItem, &QAction::toggled, this, [this](bool on) { setOutstanding(on); });
    m_vendor->setObjectName(QStringLiteral("mnuVendor"));
    connect(m_vendor, &QAction::triggered, this, &TfrmAPCheques::showVendor);
    const QList<QAction*> viewItems = viewMenu()->actions();
    QAction* first = viewItems.isEmpty() ? nullptr : viewItems.first();
    viewMenu()->insertAction(first, m_outstandingItem);
    viewMenu()->addAction(m_vendor);
    popupMenu()->addAction(m_vendor);
    connect(recordsMenu(), &QMenu::aboutToShow, this, &TfrmAPCheques::updateReconciledMark);
    connect(popupMenu(), &QMenu::aboutToShow, this, &TfrmAPCheques::updateReconciledMark);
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

void TfrmAPCheques::showFindDialog()
{
    m_find->exec();
}

std::optional<APChequeListRow> TfrmAPCheques::rowOfKey(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

const APChequeListRow* TfrmAPCheques::currentListRow() const
{
    const int row = currentRow();
    if (row < 0 || row >= m_rows->rowCount())
        return nullptr;
    return &m_rows->rowAt(row);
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
        key, [&] { return newAPCheque(context().db, company, m_today()); },
        [this](qint64 id) { return readAPCheque(context().db, id); },
        [&](const APCheque& cheque, bool isNew) {
            return new TfrmAPCheque(context(), company, cheque, isNew);
        });
}

QString TfrmAPCheques::deleteCaption(qint64 key) const
{
    const std::optional<APChequeListRow> row = rowOfKey(key);
    return row ? chequeNoText(row->cheque) : QString();
}

std::optional<core::Problem> TfrmAPCheques::deleteRow(qint64 key)
{
    return deleteAPCheque(context().db, key);
}

QString TfrmAPCheques::deleteQuestion(qint64 key) const
{
    const std::optional<APChequeListRow> row = rowOfKey(key);
    return row ? messages::deleteChequeQuestion(row->cheque.chequeNo, row->vendorName) : QString();
}

void TfrmAPCheques::updateReconciledMark()
{
    const APChequeListRow* row = currentListRow();
    m_reconciled->setEnabled(row != nullptr);
    m_reconciled->setChecked(row && row->cheque.reconciled);
}

void TfrmAPCheques::toggleCurrentReconciled()
{
    const APChequeListRow* row = currentListRow();
    if (!row)
        return;
    const qint64 chequeID = row->cheque.chequeID;
    const int at = currentRow();
    try {
        toggleReconciled(context().db, chequeID);
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
    refresh();
    if (!positionOn(chequeID) && rowCount() > 0)
        grid()->selectRow(std::min(at, rowCount() - 1));
}

void TfrmAPCheques::showVendor()
{
    const APChequeListRow* row = currentListRow();
    if (!row || !row->cheque.vendorID || !context().navigator)
        return;
    if (context().access &&
        !context().access->CheckAccess(QStringLiteral("Vendors"), QStringLiteral("Vendors")))
        return;
    context().navigator->openListOnRow(QStringLiteral("Vendors"), row->cheque.vendorID);
}

bool TfrmAPCheques::runPostingDialogs()
{
    TfrmAPChequesPost dialog(context(), this);
    if (!m_postRunner(dialog))
        return false;
    gl::TfrmJVsPost::offer(context(), this, m_jvPostRunner);
    return true;
}

void TfrmAPCheques::postCheques()
{
    runPostingDialogs();
    refresh();
}

void TfrmAPCheques::print()
{
    APChequesReportOptions options;
    options.query = listQuery();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptAPCheques> report;
    {
        ui::BusyCursor busy;
        report = buildAPChequesReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

QString TfrmAPCheques::currentEmail() const
{
    const APChequeListRow* row = currentListRow();
    return row ? row->eMail : QString();
}

ui::PhoneCall TfrmAPCheques::currentPhone() const
{
    const APChequeListRow* row = currentListRow();
    if (!row)
        return {};
    return {row->vendorName, row->phone};
}

void TfrmAPCheques::offerOnClose()
{
    if (countChequesToPost(context().db) > 0 && runPostingDialogs())
        refresh();
}

} // namespace ap
