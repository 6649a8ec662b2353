/*
 * The time sheets list window. A row model formats each TimeSheetListRow into six columns and
 * loads its rows through listTimeSheets, using the current sort order and the filter built by
 * listFilter from the Outstanding item and the filter dialog. New and Edit go through
 * createRecordWindow, which opens a TfrmTimeSheet; when that window saves, remember rereads the
 * sheet so its defaults seed the next new one. Delete, print, e-mail and phone all work from the
 * loaded row for a key or from the current row. The Job, Customer, Employee and Project Leader
 * items are enabled from the current row each time a menu opens, and they open the matching list
 * after an access check.
 */
#include "TfrmTimeSheets.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "DisplayFormats.h"
#include "ListNavigator.h"
#include "Messages.h"
#include "ReportPrinting.h"
#include "TfrmPreview.h"
#include "TfrmTimeSheet.h"
#include "TfrmTimeSheetsFilter.h"
#include "TimeSheetMessages.h"
#include "TrptTimeSheets.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace timebilling {

namespace {

// In the order of TimeSheetOrder.
ui::ListWindowSetup sheetsSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = messages::TimeSheets;
    setup.helpName = messages::TimeSheets;
    setup.helpContext = 620;
    // order() casts the chosen index straight back to TimeSheetOrder, so adding or moving an
    // option here shifts the meaning of every later index.
    setup.sortOptions = {QStringLiteral("Work Date &Ascending"),
                         QStringLiteral("Work Date &Descending"), QStringLiteral("&Invoice no.")};
    setup.defaultSort = static_cast<int>(TimeSheetOrder::WorkDateDescending);
    setup.outstandingView = true;
    setup.phoneAndEmail = true;
    setup.designClientHeight = 300;
    return setup;
}

QAction* namedAction(const QString& text, const char* name, QObject* parent)
{
    // The parent owns the action, so Qt deletes it along with the window; the object name lets
    // code find the action by name.
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TfrmTimeSheets::TfrmTimeSheets(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, sheetsSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<TimeSheetListRow>(
          {{QStringLiteral("Date"), 75,
            [this](const TimeSheetListRow& row) {
                // Cells are formatted with the window context's locale on every call, not when the
                // rows are loaded.
                return core::formatDate(row.sheet.workDate, this->context().locale);
            }},
           {QStringLiteral("Hours"), 55,
            [this](const TimeSheetListRow& row) {
                // A sheet with no hours shows an empty cell rather than a zero.
                return row.sheet.hours
                           ? QVariant(core::formatHours(*row.sheet.hours, this->context().locale))
                           : QVariant();
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Employee"), 130,
            [](const TimeSheetListRow& row) {
                return row.employeeName;
            }},
           {QStringLiteral("Customer"), 150,
            [](const TimeSheetListRow& row) {
                return row.customerName;
            }},
           {QStringLiteral("Job"), 150,
            [](const TimeSheetListRow& row) {
                return row.jobName;
            }},
           {QStringLiteral("Invoice no."), 75,
            [](const TimeSheetListRow& row) {
                return row.sheet.invoiceNo;
            }}},
          [](const TimeSheetListRow& row) { return row.sheet.timeSheetID; },
          [this] { return listTimeSheets(this->context().db, order(), listFilter()); }))
    , m_filter(new TfrmTimeSheetsFilter(context, this))
    , m_outstandingItem(namedAction(tr("&Outstanding"), "mnuOutstanding", this))
    , m_job(namedAction(tr("&Job"), "mnuJob", this))
    , m_customer(namedAction(tr("&Customer"), "mnuCustomer", this))
    , m_employee(namedAction(tr("Emp&loyee"), "mnuEmployee", this))
    , m_projectLeader(namedAction(tr("Project Le&ader"), "mnuProjectLeader", this))
    , m_today([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("frmTimeSheets"));
    setModel(m_rows);
    setFilterDialog(m_filter);

    // The item starts in the state the list window already holds; toggling it hands the state to
    // setOutstanding, which listFilter reads back.
    m_outstandingItem->setCheckable(true);
    m_outstandingItem->setChecked(outstanding());
    connect(m_outstandingItem, &QAction::toggled, this, [this](bool on) { setOutstanding(on); });
    const QList<QAction*> viewItems = viewMenu()->actions();
    // Puts Outstanding at the top of View; on an empty View menu, insertAction with nullptr simply
    // appends it.
    viewMenu()->insertAction(viewItems.isEmpty() ? nullptr : viewItems.first(), m_outstandingItem);
    connect(m_job, &QAction::triggered, this, &TfrmTimeSheets::showJob);
    connect(m_customer, &QAction::triggered, this, &TfrmTimeSheets::showCustomer);
    connect(m_employee, &QAction::triggered, this, &TfrmTimeSheets::showEmployee);
    connect(m_projectLeader, &QAction::triggered, this, &TfrmTimeSheets::showProjectLeader);
    viewMenu()->addSeparator();
    popupMenu()->addSeparator();
    // The same four QAction objects sit in both menus, so a single setEnabled call covers both.
    for (QAction* item : {m_job, m_customer, m_employee, m_projectLeader}) {
        viewMenu()->addAction(item);
        popupMenu()->addAction(item);
    }
    // Enabled states are worked out when a menu is about to show, so they match whichever row is
    // current at that moment.
    connect(viewMenu(), &QMenu::aboutToShow, this, &TfrmTimeSheets::updateNavigation);
    connect(popupMenu(), &QMenu::aboutToShow, this, &TfrmTimeSheets::updateNavigation);
}

TimeSheetOrder TfrmTimeSheets::order() const
{
    // This cast is only correct while sortOptions keep TimeSheetOrder's order.
    return static_cast<TimeSheetOrder>(sortIndex());
}

TimeSheetFilter TfrmTimeSheets::listFilter() const
{
    TimeSheetFilter filter;
    // Outstanding comes from the list itself; employee, customer, job and invoice number come from
    // the dialog.
    filter.outstanding = outstanding();
    // The dialog's settings hold whether or not Filter is ticked: OK ticks it from them.
    m_filter->applyTo(filter);
    return filter;
}

void TfrmTimeSheets::showJobSheets(qint64 jobID)
{
    // Resetting first clears any earlier employee, customer or invoice number, so only the job
    // narrows the list.
    m_filter->reset();
    m_filter->setJob(jobID);
    setFilterOn(true);
    show();
    raise();
    activateWindow();
}

std::optional<TimeSheetListRow> TfrmTimeSheets::rowOfKey(qint64 key) const
{
    // Returns a copy, which stays usable after the model reloads; nullopt when the key is not
    // among the loaded rows.
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

const TimeSheetListRow* TfrmTimeSheets::currentListRow() const
{
    // The pointer points into the model and is only good until the next reload; nullptr when no
    // row is current or the index is past the last row.
    const int row = currentRow();
    if (row < 0 || row >= m_rows->rowCount())
        return nullptr;
    return &m_rows->rowAt(row);
}

ui::RecordWindow* TfrmTimeSheets::createRecordWindow(std::optional<qint64> key)
{
    TfrmTimeSheet* window = nullptr;
    // With no key, a new sheet is built from the remembered defaults and the date from m_today
    // (which setClock can replace), and it has no original.
    if (!key) {
        window = new TfrmTimeSheet(context(), newTimeSheet(m_defaults, m_today()), std::nullopt);
    } else {
        const std::optional<TimeSheet> sheet = readTimeSheet(context().db, *key);
        // The sheet is gone from the store: the error names it by the loaded row's date and
        // employee (empty if that row is gone too), then the list is reloaded and no window opens.
        if (!sheet) {
            const std::optional<TimeSheetListRow> row = rowOfKey(*key);
            const QString name = row ? core::formatDate(row->sheet.workDate, context().locale) +
                                           u' ' + row->employeeName
                                     : QString();
            context().messages.error(messages::unableToEdit(name), this);
            refresh();
            return nullptr;
        }
        // The sheet just read serves as both the starting values and the original.
        window = new TfrmTimeSheet(context(), *sheet, sheet);
    }
    connect(window, &ui::RecordWindow::saved, this, &TfrmTimeSheets::remember);
    // A QPointer becomes null once its window is destroyed, which is what hasOpenSheet counts on;
    // this code only ever adds entries.
    m_sheets.emplace_back(window);
    return window;
}

bool TfrmTimeSheets::hasOpenSheet() const
{
    return std::any_of(m_sheets.begin(), m_sheets.end(),
                       [](const QPointer<TfrmTimeSheet>& sheet) { return !sheet.isNull(); });
}

void TfrmTimeSheets::remember(qint64 key)
{
    // A failure here costs only the defaults of the next sheet.
    try {
        // Rereads the stored sheet instead of taking the window's copy; if the sheet is no longer
        // found, the defaults stay as they were.
        if (const std::optional<TimeSheet> sheet = readTimeSheet(context().db, key))
            m_defaults = defaultsFrom(*sheet);
    } catch (const store::StoreError&) {
    }
}

QString TfrmTimeSheets::deleteCaption(qint64 key) const
{
    const std::optional<TimeSheetListRow> row = rowOfKey(key);
    // The caption is the formatted work date, a space, then the employee name; it is empty when
    // the key is not loaded.
    return row ? core::formatDate(row->sheet.workDate, context().locale) + u' ' + row->employeeName
               : QString();
}

QString TfrmTimeSheets::deleteQuestion(qint64 key) const
{
    return messages::deleteQuestion(deleteCaption(key));
}

std::optional<core::Problem> TfrmTimeSheets::deleteRow(qint64 key)
{
    const std::optional<TimeSheetListRow> row = rowOfKey(key);
    // A key that is no longer loaded returns no problem and leaves the store untouched.
    if (!row)
        return std::nullopt;
    // deleteTimeSheet gets the whole loaded sheet and may return a problem for the caller to
    // report.
    return deleteTimeSheet(context().db, row->sheet, context().locale);
}

void TfrmTimeSheets::print()
{
    TimeSheetsReportOptions options;
    // The report uses the list's own order and filter, so it prints what the list shows.
    options.order = order();
    options.filter = listFilter();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptTimeSheets> report;
    {
        // The busy cursor covers only building the report and is gone before the preview opens,
        // because its scope ends first.
        ui::BusyCursor busy;
        report = buildTimeSheetsReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

QString TfrmTimeSheets::currentEmail() const
{
    const TimeSheetListRow* row = currentListRow();
    return row ? row->eMail : QString();
}

ui::PhoneCall TfrmTimeSheets::currentPhone() const
{
    const TimeSheetListRow* row = currentListRow();
    if (!row)
        return {};
    // The call is addressed to the row's customer name, with the row's phone number.
    return {row->customerName, row->phone};
}

void TfrmTimeSheets::updateNavigation()
{
    const TimeSheetListRow* row = currentListRow();
    // Each item needs a current row that carries the matching id; the project leader id comes from
    // the list row, not from the sheet.
    m_job->setEnabled(row && row->sheet.jobID);
    m_customer->setEnabled(row && row->sheet.customerID);
    m_employee->setEnabled(row && row->sheet.employeeID);
    m_projectLeader->setEnabled(row && row->projectLeaderID);
}

void TfrmTimeSheets::open(const QString& right, const QString& displayName, const QString& list,
                          std::optional<qint64> id)
{
    // Nothing happens without an id or a navigator; when the context has no access checker, the
    // list opens without a check.
    if (!id || !context().navigator)
        return;
    if (context().access && !context().access->CheckAccess(right, displayName))
        return;
    context().navigator->openListOnRow(list, id);
}

void TfrmTimeSheets::showJob()
{
    if (const TimeSheetListRow* row = currentListRow())
        open(QStringLiteral("Jobs"), QStringLiteral("Jobs"), QStringLiteral("Jobs"),
             row->sheet.jobID);
}

void TfrmTimeSheets::showCustomer()
{
    if (const TimeSheetListRow* row = currentListRow())
        open(QStringLiteral("Customers"), QStringLiteral("Customers"), QStringLiteral("Customers"),
             row->sheet.customerID);
}

void TfrmTimeSheets::showEmployee()
{
    if (const TimeSheetListRow* row = currentListRow())
        open(QStringLiteral("Employees"), QStringLiteral("Employees"), QStringLiteral("Employees"),
             row->sheet.employeeID);
}

void TfrmTimeSheets::showProjectLeader()
{
    // The project leader is an employee, so this opens the Employees list on the leader's id.
    if (const TimeSheetListRow* row = currentListRow())
        open(QStringLiteral("Employees"), QStringLiteral("Employees"), QStringLiteral("Employees"),
             row->projectLeaderID);
}

} // namespace timebilling
