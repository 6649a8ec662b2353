#include "TfrmAPInvoices.h"

#include "APMessages.h"
#include "AccessChecker.h"
#include "BusyCursor.h"
#include "CompanyRecord.h"
#include "DisplayFormats.h"
#include "ListNavigator.h"
#include "Messages.h"
#include "ReportPrinting.h"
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
#include <QToolBar>

namespace ap {

namespace {

// In the order of APInvoiceOrder.
ui::ListWindowSetup invoicesSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("AP Invoices");
    setup.helpName = QStringLiteral("AP Invoices");
    setup.helpContext = 120;
    setup.sortOptions = {QStringLiteral("&Date|&Ascending"),
                         QStringLiteral("&Date|&Descending"),
                         QStringLiteral("&Vendor no."),
                         QStringLiteral("&Name"),
                         QStringLiteral("&Invoice no."),
                         QStringLiteral("&Amount"),
                         QStringLiteral("&Owing"),
                         QStringLiteral("D&ue Date|&Ascending"),
                         QStringLiteral("D&ue Date|&Descending")};
    setup.defaultSort = static_cast<int>(APInvoiceOrder::DateDescending);
    setup.outstandingView = true;
    setup.phoneAndEmail = true;
    setup.designClientHeight = 300;
    return setup;
}

QVariant moneyText(const std::optional<core::Money>& amount, const QLocale& locale)
{
    return amount.value_or(core::Money()).toDisplayText(locale);
}

} // namespace

TfrmAPInvoices::TfrmAPInvoices(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, invoicesSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<APInvoiceListRow>(
          {{QStringLiteral("Date"), 75,
            [this](const APInvoiceListRow& row) {
                return core::formatDate(row.invoice.invoiceDate, this->context().locale);
            }},
           {QStringLiteral("Age"), 35,
            [this](const APInvoiceListRow& row) {
                return row.invoice.invoiceDate.isValid()
                           ? QVariant(row.invoice.invoiceDate.daysTo(m_today()))
                           : QVariant();
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Vendor no."), 72,
            [](const APInvoiceListRow& row) {
                return row.vendorNo;
            }},
           {QStringLiteral("Name"), 170,
            [](const APInvoiceListRow& row) {
                return row.vendorName;
            }},
           {QStringLiteral("Invoice no."), 70,
            [](const APInvoiceListRow& row) {
                return row.invoice.invoiceNo;
            }},
           {QStringLiteral("Amount"), 85,
            [this](const APInvoiceListRow& row) {
                return moneyText(row.invoice.invoiceAmount, this->context().locale);
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Owing"), 85,
            [this](const APInvoiceListRow& row) {
                return moneyText(row.invoice.owing, this->context().locale);
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Due"), 75,
            [this](const APInvoiceListRow& row) {
                return core::formatDate(row.invoice.dueDate, this->context().locale);
            }},
           {QStringLiteral("Period"), 55,
            [](const APInvoiceListRow& row) {
                return QString(QString::number(row.invoice.glPeriod) + u'/' +
                               QString::number(row.invoice.glYear));
            }},
           {QStringLiteral("Posted"), 50,
            [](const APInvoiceListRow& row) {
                return row.invoice.posted ? QStringLiteral("Yes") : QStringLiteral("No");
            }},
           {QStringLiteral("Description"), 180,
            [](const APInvoiceListRow& row) {
                return row.invoice.description;
            }}},
          [](const APInvoiceListRow& row) { return row.invoice.apInvoiceID; },
          [this] { return listAPInvoices(this->context().db, listQuery()); }))
    , m_filter(new TfrmAPInvoicesFilter(context, this))
    , m_find(new TfrmAPInvoicesFind(
          context, [this] { return m_rows->rows(); }, [this](qint64 id) { return positionOn(id); },
          this))
    , m_post(new QAction(tr("&Post..."), this))
    , m_outstandingItem(new QAction(tr("&Outstanding"), this))
    , m_vendor(new QAction(tr("&Vendor"), this))
    , m_today([] { return QDate::currentDate(); })
    , m_postRunner(&TfrmAPInvoicesPost::execDialog)
    , m_jvPostRunner(&gl::TfrmJVsPost::execDialog)
{
    setObjectName(QStringLiteral("frmAPInvoices"));
    setModel(m_rows);
    setFilterDialog(m_filter);

    // The invoice find dialog searches the rows the list shows, by vendor and invoice number.
    showFindCommand();

    m_post->setObjectName(QStringLiteral("mnuPost"));
    connect(m_post, &QAction::triggered, this, &TfrmAPInvoices::postInvoices);
    recordsMenu()->addSeparator();
    recordsMenu()->addAction(m_post);
    toolBar()->addAction(m_post);
    if (QWidget* button = toolBar()->widgetForAction(m_post))
        button->setObjectName(QStringLiteral("btnPost"));

    m_outstandingItem->setObjectName(QStringLiteral("mnuOutstanding"));
    m_outstandingItem->setCheckable(true);
    m_outstandingItem->setChecked(outstanding());
    m_outstandingItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_outstandingItem, &QAction::toggled, this, [this](bool on) { setOutstanding(on); });
    m_vendor->setObjectName(QStringLiteral("mnuVendor"));
    connect(m_vendor, &QAction::triggered, this, &TfrmAPInvoices::showVendor);
    const QList<QAction*> viewItems = viewMenu()->actions();
    QAction* first = viewItems.isEmpty() ? nullptr : viewItems.first();
    viewMenu()->insertAction(first, m_outstandingItem);
    viewMenu()->addAction(m_vendor);
    popupMenu()->addAction(m_vendor);

    // The cheques that pay the current invoice.
    auto* cheques = new QAction(tr("&Cheques"), this);
    cheques->setObjectName(QStringLiteral("mnuCheques"));
    connect(cheques, &QAction::triggered, this, [this] {
        const APInvoiceListRow* row = currentListRow();
        if (!row)
            return;
        TfrmAPInvoiceCheques window(this->context(), row->invoice.apInvoiceID,
                                    row->invoice.invoiceNo, this);
        window.exec();
    });
    viewMenu()->addAction(cheques);
    popupMenu()->addAction(cheques);
}

APInvoiceListQuery TfrmAPInvoices::listQuery() const
{
    APInvoiceListQuery query;
    query.outstanding = outstanding();
    query.order = static_cast<APInvoiceOrder>(sortIndex());
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

std::optional<APInvoiceListRow> TfrmAPInvoices::rowOfKey(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

const APInvoiceListRow* TfrmAPInvoices::currentListRow() const
{
    const int row = currentRow();
    if (row < 0 || row >= m_rows->rowCount())
        return nullptr;
    return &m_rows->rowAt(row);
}

ui::RecordWindow* TfrmAPInvoices::createRecordWindow(std::optional<qint64> key)
{
    const company::Company company =
        company::readCompany(context().db).value_or(company::Company{});
    // Another workstation holding APInvCtl starts no invoice.
    return openDocument<APInvoice>(
        key, [&] { return newAPInvoice(context().db, company, m_today()); },
        [this](qint64 id) { return readAPInvoice(context().db, id); },
        [&](const APInvoice& invoice, bool isNew) {
            return new TfrmAPInvoice(context(), company, invoice, isNew);
        });
}

QString TfrmAPInvoices::deleteCaption(qint64 key) const
{
    const std::optional<APInvoiceListRow> row = rowOfKey(key);
    return row ? row->invoice.invoiceNo : QString();
}

std::optional<core::Problem> TfrmAPInvoices::deleteRow(qint64 key)
{
    return deleteAPInvoice(context().db, key);
}

QString TfrmAPInvoices::deleteQuestion(qint64 key) const
{
    const std::optional<APInvoiceListRow> row = rowOfKey(key);
    return messages::deleteInvoiceQuestion(row ? row->invoice.invoiceNo : QString());
}

void TfrmAPInvoices::showFindDialog()
{
    m_find->exec();
}

void TfrmAPInvoices::showVendor()
{
    const APInvoiceListRow* row = currentListRow();
    if (!row || !context().navigator)
        return;
    if (context().access &&
        !context().access->CheckAccess(QStringLiteral("Vendors"), QStringLiteral("Vendors")))
        return;
    context().navigator->openListOnRow(QStringLiteral("Vendors"), row->invoice.vendorID);
}

bool TfrmAPInvoices::runPostingDialogs()
{
    TfrmAPInvoicesPost dialog(context(), this);
    if (!m_postRunner(dialog))
        return false;
    gl::TfrmJVsPost::offer(context(), this, m_jvPostRunner);
    return true;
}

void TfrmAPInvoices::postInvoices()
{
    runPostingDialogs();
    refresh();
}

void TfrmAPInvoices::print()
{
    APInvoicesReportOptions options;
    options.query = listQuery();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptAPInvoices> report;
    {
        ui::BusyCursor busy;
        report = buildAPInvoicesReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

QString TfrmAPInvoices::currentEmail() const
{
    const APInvoiceListRow* row = currentListRow();
    return row ? row->eMail : QString();
}

ui::PhoneCall TfrmAPInvoices::currentPhone() const
{
    const APInvoiceListRow* row = currentListRow();
    if (!row)
        return {};
    return {row->vendorName, row->phone};
}

void TfrmAPInvoices::offerOnClose()
{
    if (countUnpostedAPInvoices(context().db) > 0 && runPostingDialogs())
        refresh();
}

} // namespace ap
