/*
 * Lists GL history rows through GLHistoryModel, which is given a callback returning listQuery(),
 * so the sort choice and filter state decide the rows. New, Edit and Delete are hidden. Instead,
 * Source and JV resolve the current row to a document and pass its key to the opener registered
 * for that kind, after an access check when a checker exists. Both actions are enabled only on a
 * row with a JV number. The find dialog positions on an account's first row, and showAccount lets
 * another window narrow the list to one account.
 */
#include "TfrmGLHistory.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "FrozenColumns.h"
#include "GLHistoryModel.h"
#include "GLMessages.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "ReportPrinting.h"
#include "TfrmGLAccountsFind.h"
#include "TfrmGLHistoryFilter.h"
#include "TfrmPreview.h"
#include "TrptGLHistory.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QToolBar>

namespace gl {

namespace {

// In the order of HistoryOrder.
ui::ListWindowSetup historySetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("GL History");
    setup.helpContext = 350;
    setup.sortOptions = {QStringLiteral("&Period, Date, JV"),
                         QStringLiteral("&Account no."),
                         QStringLiteral("&Name"),
                         QStringLiteral("&JV no."),
                         QStringLiteral("A&mount"),
                         QStringLiteral("&Date|&Ascending"),
                         QStringLiteral("&Date|&Descending")};
    // The default is stored as the HistoryOrder value's index, the same cast listQuery makes back.
    setup.defaultSort = static_cast<int>(HistoryOrder::PeriodDateJV);
    setup.designClientHeight = 300;
    return setup;
}

// The right each kind of source window needs, and its name in a refusal.
struct SourceRight {
    SourceKind kind;
    const char* right;
    const char* displayName;
};

// One entry per source kind, searched by rightOf.
constexpr SourceRight SourceRights[] = {
    {SourceKind::APInvoice, "APInvoices", "AP Invoices"},
    {SourceKind::APCheque, "APCheques", "AP Cheques"},
    {SourceKind::ARInvoice, "ARInvoices", "AR Invoices"},
    {SourceKind::ARPayment, "ARPayments", "AR Payments"},
    {SourceKind::Voucher, "JVs", "JVs"},
};

const SourceRight& rightOf(SourceKind kind)
{
    for (const SourceRight& entry : SourceRights) {
        if (entry.kind == kind)
            return entry;
    }
    // A kind not in the table falls back to the last entry, the JVs right.
    return SourceRights[std::size(SourceRights) - 1];
}

} // namespace

TfrmGLHistory::TfrmGLHistory(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, historySetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new GLHistoryModel(context.db, context.locale, [this] { return listQuery(); }))
    , m_filter(new TfrmGLHistoryFilter(context, this))
    , m_find(new TfrmGLAccountsFind(context, this))
    , m_source(new QAction(tr("Sourc&e"), this))
    , m_jv(new QAction(tr("&JV"), this))
    , m_frozen(nullptr)
{
    setObjectName(QStringLiteral("frmGLHistory"));
    setModel(m_rows);
    // Created after setModel so it works on a grid that already shows the model's columns.
    m_frozen = new ui::FrozenColumns(grid(), GLHistoryModel::JVNumber + 1);
    connect(m_frozen, &ui::FrozenColumns::doubleClicked, this, &TfrmGLHistory::openSource);
    setFilterDialog(m_filter);
    setFindDialog(m_find);
    // The find dialog positions through positionOnAccount, so a found account lands on its first
    // history row.
    m_find->setPositioner([this](qint64 glAccountID) { return positionOnAccount(glAccountID); });
    for (ui::ListCommand command :
         {ui::ListCommand::New, ui::ListCommand::Edit, ui::ListCommand::Delete})
        action(command)->setVisible(false);

    m_source->setObjectName(QStringLiteral("mnuSource"));
    m_jv->setObjectName(QStringLiteral("mnuJV"));
    connect(m_source, &QAction::triggered, this, &TfrmGLHistory::openSource);
    connect(m_jv, &QAction::triggered, this, &TfrmGLHistory::openVoucher);
    for (QAction* command : {m_source, m_jv}) {
        recordsMenu()->addAction(command);
        popupMenu()->addAction(command);
        toolBar()->addAction(command);
    }
    // The actions follow both the current row and a model reset, since a reset can leave no row
    // current. The call below sets their starting state.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmGLHistory::updateDrillDowns);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &TfrmGLHistory::updateDrillDowns);
    updateDrillDowns();
}

HistoryListQuery TfrmGLHistory::listQuery() const
{
    HistoryListQuery query;
    query.order = static_cast<HistoryOrder>(sortIndex());
    // With the filter off, only the order is set, and the query keeps its defaults for account,
    // type, year and period.
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

std::optional<GLHistoryRow> TfrmGLHistory::currentHistoryRow() const
{
    const int row = currentRow();
    // A negative index means no current row.
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

void TfrmGLHistory::updateDrillDowns()
{
    const std::optional<GLHistoryRow> row = currentHistoryRow();
    // Both actions need a JV number, so a row without one can open neither.
    const bool hasVoucher = row && row->jvNumber.has_value();
    m_source->setEnabled(hasVoucher);
    m_jv->setEnabled(hasVoucher);
}

void TfrmGLHistory::setSourceOpener(SourceKind kind, Opener open)
{
    // A later call for the same kind replaces its opener.
    m_openers[kind] = std::move(open);
}

void TfrmGLHistory::showAccount(qint64 glAccountID)
{
    // Reset first, so no earlier type, year or period stays in the filter alongside the account.
    m_filter->reset();
    m_filter->account()->setCurrentId(glAccountID);
    setFilterOn(true);
}

bool TfrmGLHistory::positionOnAccount(qint64 glAccountID)
{
    const int row = m_rows->findRow(
        [glAccountID](const GLHistoryRow& history) { return history.glAccountID == glAccountID; });
    // A found row counts only if positionOn also succeeds.
    return row >= 0 && positionOn(m_rows->keyAt(row));
}

ui::RecordWindow* TfrmGLHistory::createRecordWindow(std::optional<qint64>)
{
    // Opening goes through the source's opener, so no record window of this list's own is
    // returned.
    openSource();
    return nullptr;
}

void TfrmGLHistory::openSource()
{
    const std::optional<GLHistoryRow> row = currentHistoryRow();
    if (!row || !row->jvNumber)
        return;
    // A row whose source can't be resolved opens nothing and shows no message.
    if (const std::optional<SourceDocument> document = sourceOfRow(context().db, *row))
        open(*document);
}

void TfrmGLHistory::openVoucher()
{
    const std::optional<GLHistoryRow> row = currentHistoryRow();
    if (!row || !row->jvNumber)
        return;
    // JV always opens as a Voucher, whatever kind the row's own source is.
    if (const std::optional<qint64> jvid = voucherOfRow(context().db, *row))
        open(SourceDocument{SourceKind::Voucher, *jvid});
}

void TfrmGLHistory::open(const SourceDocument& document)
{
    const auto opener = m_openers.find(document.kind);
    // No opener for the kind, or an empty function, brings an information message naming the
    // current row's source type, or an empty text without a row.
    if (opener == m_openers.end() || !opener->second) {
        const std::optional<GLHistoryRow> row = currentHistoryRow();
        context().messages.information(
            messages::sourceCannotBeOpened(row ? sourceTypeText(*row) : QString()), this);
        return;
    }
    const SourceRight& right = rightOf(document.kind);
    // Without an access checker the check is skipped. A refused check returns without calling the
    // opener.
    if (context().access && !context().access->CheckAccess(QLatin1String(right.right),
                                                           QLatin1String(right.displayName)))
        return;
    opener->second(document.key);
}

void TfrmGLHistory::print()
{
    GLHistoryReportOptions options;
    options.query = listQuery();
    // Portrait, unlike the landscape budget report.
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptGLHistory> report;
    {
        // The busy cursor ends before the preview shows.
        ui::BusyCursor busy;
        report = buildGLHistoryReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace gl
