/*
 * Lists GL budgets by account and year through LedgerYearsList, fed by listGLBudgets and filtered
 * by the budget filter dialog. Totals and History open those windows on the current account. Edit
 * opens the stored budget of the row's year in TfrmGLBudgetAccount, or a new budget when the row
 * has none. Delete acts only on rows with a year. Printing builds the budget report from the same
 * query the list shows.
 */
#include "TfrmGLBudget.h"

#include "BusyCursor.h"
#include "GLBudgets.h"
#include "GLMessages.h"
#include "PageSetup.h"
#include "TfrmGLBudgetAccount.h"
#include "TfrmGLBudgetFilter.h"
#include "TfrmPreview.h"
#include "TrptGLTotals.h"

#include <QAction>
#include <QToolBar>

namespace gl {

namespace {

ui::ListWindowSetup budgetSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("GL Budget");
    setup.helpContext = 330;
    setup.sortOptions = {QStringLiteral("&Account no."), QStringLiteral("&Name")};
    // Account number, the first sort option, is the default; name is the second.
    setup.defaultSort = LedgerYearsList::ByNumber;
    setup.designClientHeight = 300;
    return setup;
}

} // namespace

TfrmGLBudget::TfrmGLBudget(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : LedgerYearsList(context, budgetSetup(), &listGLBudgets, new TfrmGLBudgetFilter(context),
                      parent)
    , m_printerIsA4(printerIsA4)
    , m_totals(addCommand(tr("&Totals"), "Totals"))
    , m_history(addCommand(tr("&History"), "History"))
{
    setObjectName(QStringLiteral("frmGLBudget"));
    connect(m_totals, &QAction::triggered, this, &TfrmGLBudget::showTotals);
    connect(m_history, &QAction::triggered, this, &TfrmGLBudget::showHistory);
}

void TfrmGLBudget::showTotals()
{
    // Each drill-down passes a window key, a caption and an object name, so the opened window is
    // found or created under that name.
    openOnCurrentAccount(QStringLiteral("GLBalances"), QStringLiteral("GL Totals"),
                         QStringLiteral("frmGLBalances"));
}

void TfrmGLBudget::showHistory()
{
    openOnCurrentAccount(QStringLiteral("GLHistory"), QStringLiteral("GL History"),
                         QStringLiteral("frmGLHistory"));
}

ui::RecordWindow* TfrmGLBudget::createRecordWindow(std::optional<qint64> key)
{
    // With a key the row is looked up by it. Without one (New) the current row is used, so New on
    // a row still presets that row's account.
    const std::optional<LedgerYearRow> row = key ? rowOfKey(*key) : currentYearRow();
    std::optional<Budget> budget;
    // Only an edit of a row that has a year reads a stored budget. If that read finds nothing, the
    // code falls through to a new budget.
    if (key && row && row->glYear)
        budget = readBudget(context().db, row->glAccountID, *row->glYear);
    if (budget)
        return new TfrmGLBudgetAccount(context(), *budget);
    // New, or Edit on a row without a year: a new budget for the row's account.
    Budget fresh;
    if (row)
        fresh.glAccountID = row->glAccountID;
    // Without any row the new budget has no account, and the user picks one.
    return new TfrmGLBudgetAccount(context(), fresh, true);
}

bool TfrmGLBudget::canDelete(qint64 key) const
{
    const std::optional<LedgerYearRow> row = rowOfKey(key);
    // A row without a year stands for an account with no budget, so there is nothing to delete.
    return row && row->glYear.has_value();
}

QString TfrmGLBudget::deleteCaption(qint64 key) const
{
    const std::optional<LedgerYearRow> row = rowOfKey(key);
    // The account number and name, e.g. "1000: Cash"; empty when the key matches no row.
    return row ? row->glAccount + u": " + row->accountName : QString();
}

QString TfrmGLBudget::deleteQuestion(qint64 key) const
{
    const std::optional<LedgerYearRow> row = rowOfKey(key);
    if (!row)
        return {};
    // value_or(0) gives year 0 for a row without a year.
    return messages::deleteBudgetQuestion(row->glYear.value_or(0), row->glAccount,
                                          row->accountName);
}

std::optional<core::Problem> TfrmGLBudget::deleteRow(qint64 key)
{
    const std::optional<LedgerYearRow> row = rowOfKey(key);
    // A missing row or year deletes nothing, and this method returns no problem in every case.
    if (row && row->glYear)
        deleteBudget(context().db, row->glAccountID, *row->glYear);
    return std::nullopt;
}

void TfrmGLBudget::print()
{
    GLTotalsReportOptions options;
    options.query = listQuery();
    // Landscape, with the A4 flag and Letter both handed to choose.
    options.pageSetup = reports::PageSetup::choose(m_printerIsA4, QPageLayout::Landscape,
                                                   QPageSize(QPageSize::Letter));
    options.locale = context().locale;
    std::unique_ptr<TrptGLTotals> report;
    {
        // The busy cursor lives only while the report is built, so it is gone before the preview
        // shows.
        ui::BusyCursor busy;
        report = buildGLBudgetReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace gl
