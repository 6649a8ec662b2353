/*
 * Shows each account's year of period amounts through LedgerYearsList, loaded by listGLTotals and
 * narrowed by its own filter dialog. The Data menu picks a TotalsMode that decides which amounts
 * shownPeriods gives to the columns and the report. The new, edit and delete commands are hidden;
 * editing and double-clicking open the History window on the current account, and Budget opens the
 * budget window the same way.
 */
#include "TfrmGLBalances.h"

#include "BusyCursor.h"
#include "FrozenColumns.h"
#include "PageSetup.h"
#include "TfrmGLBalancesFilter.h"
#include "TfrmPreview.h"
#include "TrptGLTotals.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>

namespace gl {

namespace {

ui::ListWindowSetup balancesSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("GL Totals");
    setup.helpContext = 340;
    setup.sortOptions = {QStringLiteral("&Account no."), QStringLiteral("&Name")};
    // Sorting starts by account number.
    setup.defaultSort = LedgerYearsList::ByNumber;
    setup.designClientHeight = 300;
    return setup;
}

// In the order of the Data menu.
constexpr TotalsMode Modes[] = {TotalsMode::Auto, TotalsMode::Balance, TotalsMode::NetChange};

} // namespace

TfrmGLBalances::TfrmGLBalances(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : LedgerYearsList(context, balancesSetup(), &listGLTotals, new TfrmGLBalancesFilter(context),
                      parent)
    , m_printerIsA4(printerIsA4)
    , m_budget(addCommand(tr("&Budget"), "Budget"))
    , m_history(addCommand(tr("&History"), "History"))
{
    setObjectName(QStringLiteral("frmGLBalances"));
    // The new, edit and delete commands are hidden; this list only displays totals.
    for (ui::ListCommand command :
         {ui::ListCommand::New, ui::ListCommand::Edit, ui::ListCommand::Delete})
        action(command)->setVisible(false);
    connect(m_budget, &QAction::triggered, this, &TfrmGLBalances::showBudget);
    connect(m_history, &QAction::triggered, this, &TfrmGLBalances::showHistory);
    createDataMenu();
    // The account's number, name and year stay in place beside the periods scrolled sideways.
    auto* frozen = new ui::FrozenColumns(grid(), 3);
    // A double click in the frozen columns opens History, just as it does in the scrolling grid
    // through createRecordWindow.
    connect(frozen, &ui::FrozenColumns::doubleClicked, this, &TfrmGLBalances::showHistory);
}

void TfrmGLBalances::createDataMenu()
{
    QMenu* dataMenu = new QMenu(tr("&Data"), this);
    dataMenu->setObjectName(QStringLiteral("mnuData"));
    // Puts the Data menu before the View menu's second action; with fewer than two actions,
    // value(1) gives nullptr and insertMenu appends.
    viewMenu()->insertMenu(viewMenu()->actions().value(1), dataMenu);
    m_modes = new QActionGroup(this);
    const QStringList texts = {tr("&Auto (Balance or Net Change)"), tr("&Balance"),
                               tr("&Net Change")};
    const char* names[] = {"mnuAuto", "mnuBalance", "mnuNetChange"};
    for (size_t i = 0; i < std::size(Modes); ++i) {
        QAction* item = dataMenu->addAction(texts.at(static_cast<qsizetype>(i)));
        item->setObjectName(QLatin1String(names[i]));
        item->setCheckable(true);
        // Checks the item of the window's current mode; the action group keeps only one item
        // checked.
        item->setChecked(Modes[i] == m_mode);
        m_modes->addAction(item);
        const TotalsMode mode = Modes[i];
        // Each item captures its own mode by value.
        connect(item, &QAction::triggered, this, [this, mode] { setMode(mode); });
    }
}

QAction* TfrmGLBalances::modeAction(TotalsMode mode) const
{
    // Items were added in the order of Modes, so the index of a mode in Modes is also its action's
    // index in the group; an unknown mode gives nullptr.
    for (size_t i = 0; i < std::size(Modes); ++i) {
        if (Modes[i] == mode)
            return m_modes->actions().value(static_cast<qsizetype>(i));
    }
    return nullptr;
}

void TfrmGLBalances::setMode(TotalsMode mode)
{
    m_mode = mode;
    // Keeps the menu check in step when the mode is set from code rather than from the menu.
    if (QAction* item = modeAction(mode))
        item->setChecked(true);
    // Re-reads the rows so the columns show the new mode.
    refresh();
}

PeriodAmounts TfrmGLBalances::shownPeriods(const LedgerYearRow& row) const
{
    // The amounts shown for a row depend on the current mode.
    return periodColumns(row, m_mode);
}

ui::RecordWindow* TfrmGLBalances::createRecordWindow(std::optional<qint64>)
{
    // Editing opens History on the current account instead, so no record window is returned.
    showHistory();
    return nullptr;
}

void TfrmGLBalances::showBudget()
{
    openOnCurrentAccount(QStringLiteral("GLBudget"), QStringLiteral("GL Budget"),
                         QStringLiteral("frmGLBudget"));
}

void TfrmGLBalances::showHistory()
{
    openOnCurrentAccount(QStringLiteral("GLHistory"), QStringLiteral("GL History"),
                         QStringLiteral("frmGLHistory"));
}

void TfrmGLBalances::print()
{
    GLTotalsReportOptions options;
    options.query = listQuery();
    options.mode = m_mode;
    // Landscape, with A4 when the flag is set and Letter passed as the other paper size.
    options.pageSetup = reports::PageSetup::choose(m_printerIsA4, QPageLayout::Landscape,
                                                   QPageSize(QPageSize::Letter));
    options.locale = context().locale;
    std::unique_ptr<TrptGLTotals> report;
    {
        ui::BusyCursor busy;
        // The mode is part of the options, so the report shows the same kind of amounts as the
        // columns on screen.
        report = buildGLTotalsReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace gl
