/*
 * Lists the chart of accounts through a model whose loader calls listAccounts with listQuery(),
 * which joins the window's sort choice and, while it is on, the filter dialog. The list window
 * base calls createRecordWindow, deleteCaption, deleteRow and print. Totals and History open other
 * lists on the current account, and only when the context provides both a navigator and an access
 * checker.
 */
#include "TfrmGLAccounts.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "ListNavigator.h"
#include "Messages.h"
#include "ReportPrinting.h"
#include "TfrmGLAccount.h"
#include "TfrmGLAccountsFilter.h"
#include "TfrmGLAccountsFind.h"
#include "TfrmPreview.h"
#include "TrptGLAccounts.h"

#include <QAction>
#include <QMenu>

namespace gl {

namespace {

ui::ListWindowSetup accountsSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("GL Accounts");
    setup.helpContext = 310;
    // The captions follow the Sort enum, so listQuery() can compare sortIndex() against ByName.
    setup.sortOptions = {QStringLiteral("&Account no."), QStringLiteral("&Name")};
    setup.defaultSort = TfrmGLAccounts::ByNumber;
    setup.designClientHeight = 300;
    return setup;
}

} // namespace

TfrmGLAccounts::TfrmGLAccounts(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, accountsSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<GLAccountRow>(
          {{QStringLiteral("Account no."), 80,
            [](const GLAccountRow& row) {
                return row.glAccount;
            }},
           {QStringLiteral("Name"), 260,
            [](const GLAccountRow& row) {
                return row.accountName;
            }},
           {QStringLiteral("Type"), 90,
            [](const GLAccountRow& row) {
                return accountTypeName(row.accountType);
            }}},
          [](const GLAccountRow& row) { return qint64{row.glAccountID}; },
          [this] { return listAccounts(this->context().db, listQuery()); }))
    , m_filter(new TfrmGLAccountsFilter(context, this))
    , m_find(new TfrmGLAccountsFind(context, this))
    , m_totals(new QAction(tr("&Totals"), this))
    , m_history(new QAction(tr("&History"), this))
{
    setObjectName(QStringLiteral("frmGLAccounts"));
    setModel(m_rows);
    setFilterDialog(m_filter);
    setFindDialog(m_find);

    m_totals->setObjectName(QStringLiteral("mnuTotals"));
    m_history->setObjectName(QStringLiteral("mnuHistory"));
    connect(m_totals, &QAction::triggered, this, &TfrmGLAccounts::showTotals);
    connect(m_history, &QAction::triggered, this, &TfrmGLAccounts::showHistory);
    // The other windows are reached through the shell's navigator and access check.
    const bool shell = context.navigator != nullptr && context.access != nullptr;
    m_totals->setEnabled(shell);
    m_history->setEnabled(shell);
    // The same two actions sit in both menus, so enabling one enables both places.
    recordsMenu()->addSeparator();
    recordsMenu()->addAction(m_totals);
    recordsMenu()->addAction(m_history);
    popupMenu()->addSeparator();
    popupMenu()->addAction(m_totals);
    popupMenu()->addAction(m_history);
}

AccountListQuery TfrmGLAccounts::listQuery() const
{
    AccountListQuery query;
    query.order = sortIndex() == ByName ? AccountOrder::ByName : AccountOrder::ByNumber;
    // While the filter is off, the query keeps AccountListQuery's default type and suspension
    // parts.
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

std::optional<GLAccountRow> TfrmGLAccounts::rowOfKey(qint64 key) const
{
    // Looks in the loaded rows only; an account not listed gives nullopt.
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

ui::RecordWindow* TfrmGLAccounts::createRecordWindow(std::optional<qint64> key)
{
    // No key opens a new account; a key is narrowed to the int identifier the account window
    // takes.
    return new TfrmGLAccount(context(),
                             key ? std::optional<int>(static_cast<int>(*key)) : std::nullopt);
}

QString TfrmGLAccounts::deleteCaption(qint64 key) const
{
    const std::optional<GLAccountRow> row = rowOfKey(key);
    // Gives "number: name", for example "1000: Cash", or an empty caption when the key is not in
    // the list.
    return row ? row->glAccount + u": " + row->accountName : QString();
}

std::optional<core::Problem> TfrmGLAccounts::deleteRow(qint64 key)
{
    // The account as it is now: the list is a snapshot, and the delete compares what it read.
    const std::optional<GLAccountRow> account = accountById(context().db, static_cast<int>(key));
    // An account already gone is reported as no problem.
    if (!account)
        return std::nullopt;
    return deleteAccount(context().db, *account);
}

void TfrmGLAccounts::print()
{
    GLAccountsReportOptions options;
    // The report uses the list's own query, so it prints the rows and order the window shows.
    options.query = listQuery();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptGLAccounts> report;
    {
        // The busy cursor lasts only while the report is built, not while the preview is open.
        ui::BusyCursor busy;
        report = buildGLAccountsReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

void TfrmGLAccounts::openOnCurrent(const QString& right, const QString& displayName,
                                   const QString& list)
{
    // Returns silently when a shell part is missing or access is refused.
    if (!context().access || !context().navigator)
        return;
    if (!context().access->CheckAccess(right, displayName))
        return;
    // Opens the named list positioned on the current account's key.
    context().navigator->openListOnRow(list, currentKey());
}

void TfrmGLAccounts::showTotals()
{
    openOnCurrent(QStringLiteral("GLBalances"), QStringLiteral("GL Totals"),
                  QStringLiteral("GLBalances"));
}

void TfrmGLAccounts::showHistory()
{
    openOnCurrent(QStringLiteral("GLHistory"), QStringLiteral("GL History"),
                  QStringLiteral("GLHistory"));
}

} // namespace gl
