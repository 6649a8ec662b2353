/*
 * Gives the GL totals and budget lists their shared list window. The constructor builds a
 * RowTableModel from yearColumns, keyed by account and year, whose loader reads listQuery at each
 * load, so the sort and filter in force are used; subclasses give the twelve period amounts
 * through shownPeriods. The filter and find dialogs are attached, and the find dialog positions
 * the list by account through positionOnAccount. Commands added by addCommand are enabled only
 * when the shell's navigator and access checker exist, the same pair openOnCurrentAccount needs.
 * showEvent narrows the window to the screen once.
 */
#include "LedgerYearsList.h"

#include "AccessChecker.h"
#include "ListNavigator.h"
#include "TfrmGLAccountsFind.h"
#include "TfrmGLBalancesFilter.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

namespace gl {

namespace {

// The order must follow the Column enum: four fixed columns, then the periods at 4 to 15.
std::vector<ui::ListColumn<LedgerYearRow>>
yearColumns(const LedgerYearsList& list, std::function<PeriodAmounts(const LedgerYearRow&)> periods)
{
    // A missing amount shows as empty text; the list's locale is read at each cell.
    const auto amount = [&list](const std::optional<core::Money>& value) -> QVariant {
        return value ? value->toDisplayText(list.context().locale) : QString();
    };
    constexpr auto right = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<ui::ListColumn<LedgerYearRow>> columns{
        {QStringLiteral("Account no."), 75,
         [](const LedgerYearRow& row) {
             return row.glAccount;
         }},
        {QStringLiteral("Name"), 200,
         [](const LedgerYearRow& row) {
             return row.accountName;
         }},
        {QStringLiteral("Year"), 45,
         [](const LedgerYearRow& row) { return row.glYear ? QVariant(*row.glYear) : QVariant(); },
         right},
        {QStringLiteral("Opening Balance"), 110,
         [amount](const LedgerYearRow& row) { return amount(row.openingBal); }, right},
    };
    // Period 1 reads periods(row)[0] and period 12 reads [11]; periods is called for each cell
    // shown.
    for (int period = 1; period <= 12; ++period) {
        columns.push_back({u"Period " + QString::number(period), 85,
                           [amount, periods, period](const LedgerYearRow& row) {
                               return amount(periods(row)[static_cast<size_t>(period - 1)]);
                           },
                           right});
    }
    return columns;
}

} // namespace

LedgerYearsList::LedgerYearsList(const ui::WindowContext& context, ui::ListWindowSetup setup,
                                 Loader loader, TfrmGLBalancesFilter* filter, QWidget* parent)
    : ui::ListWindow(context, std::move(setup), parent)
    , m_rows(new ui::RowTableModel<LedgerYearRow>(
          yearColumns(*this, [this](const LedgerYearRow& row) { return shownPeriods(row); }),
          [](const LedgerYearRow& row) { return ledgerYearKey(row.glAccountID, row.glYear); },
          [this, loader] { return loader(this->context().db, listQuery()); }))
    , m_filter(filter)
    , m_find(new TfrmGLAccountsFind(context, this))
{
    // The list becomes the filter's parent, and its own window flags are passed so it keeps them.
    m_filter->setParent(this, m_filter->windowFlags());
    setModel(m_rows);
    setFilterDialog(m_filter);
    setFindDialog(m_find);
    // The find dialog names an account; the list's rows are accounts and years.
    m_find->setPositioner([this](qint64 glAccountID) { return positionOnAccount(glAccountID); });
}

YearListQuery LedgerYearsList::listQuery() const
{
    YearListQuery query;
    // Any sort other than ByName reads by account number.
    query.order = sortIndex() == ByName ? YearListOrder::ByName : YearListOrder::ByNumber;
    // The filter's limits apply only while the filter is on.
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

std::optional<LedgerYearRow> LedgerYearsList::rowOfKey(qint64 key) const
{
    // Looks only at the rows the model holds; no row gives nullopt.
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

std::optional<LedgerYearRow> LedgerYearsList::currentYearRow() const
{
    const int row = currentRow();
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

bool LedgerYearsList::positionOnAccount(qint64 glAccountID)
{
    const std::vector<LedgerYearRow>& rows = m_rows->rows();
    // The first row of the account in the list's order.
    for (const LedgerYearRow& row : rows) {
        if (row.glAccountID == glAccountID)
            return positionOn(ledgerYearKey(row.glAccountID, row.glYear));
    }
    // No row of the account: showAgain is called and false returned.
    showAgain();
    return false;
}

void LedgerYearsList::openOnCurrentAccount(const QString& right, const QString& displayName,
                                           const QString& windowId)
{
    // Without the navigator or the access checker nothing opens.
    if (!context().access || !context().navigator)
        return;
    if (!context().access->CheckAccess(right, displayName))
        return;
    const std::optional<LedgerYearRow> row = currentYearRow();
    // With no current row the other list opens without a row to go to.
    context().navigator->openListOnRow(windowId, row ? std::optional<qint64>(row->glAccountID)
                                                     : std::nullopt);
}

QAction* LedgerYearsList::addCommand(const QString& text, const char* name)
{
    auto* command = new QAction(text, this);
    // The name is the suffix of both object names: "Chart" gives the action "mnuChart" and its
    // tool button "btnChart".
    command->setObjectName(QLatin1String("mnu") + QLatin1String(name));
    // The other windows are reached through the shell's navigator and access check.
    command->setEnabled(context().navigator != nullptr && context().access != nullptr);
    recordsMenu()->addAction(command);
    popupMenu()->addAction(command);
    toolBar()->addAction(command);
    // widgetForAction can give null, and then no button is named.
    if (QWidget* button = toolBar()->widgetForAction(command))
        button->setObjectName(QLatin1String("btn") + QLatin1String(name));
    return command;
}

void LedgerYearsList::showEvent(QShowEvent* event)
{
    ui::ListWindow::showEvent(event);
    // Thirteen amounts beside the account: as wide as the screen allows, never wider.
    if (m_widthFitted)
        return;
    // Set on the first show, so later shows keep whatever width the window then has.
    m_widthFitted = true;
    if (const QScreen* shown = screen()) {
        const int available = shown->availableGeometry().width();
        if (width() > available)
            resize(available, height());
    }
}

} // namespace gl
