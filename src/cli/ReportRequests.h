#pragma once
// The list reports tamsel-cli can write, by name (the report's title in lower case with
// hyphens), and how a command line's options become each report's own selection.

#include "GLPeriod.h"
#include "Report.h"

#include <QDate>
#include <QFlags>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace store {
class Database;
}

namespace cli {

struct ReportRequest {
    QString name;
    QString sort;                           // --sort KEY; empty: the window's default order
    QList<QPair<QString, QString>> filters; // --filter FIELD=VALUE, in the order given
    bool outstanding = false;               // --outstanding
    std::optional<core::GLPeriod> period;   // --period YYYY-PP
    QString statement;                      // --statement TITLE: a financial statement's title
    QString mode;                           // --mode auto|balance|net-change (GL totals)
    bool chart = false;                     // --chart: the report's chart above its table
    // The AR reports' selection
    std::optional<QDate> asOf; // --as-of YYYY-MM-DD; none: today
    QString minOwing;          // --min-owing AMOUNT
    QString minDays;           // --min-days N
    QString currency;          // --currency NAME
    QString customer;          // --customer NO
    // How the aged lists and statements count their documents
    QString by;              // --by due-date: aged from the due date
    bool postedOnly = false; // --posted-only
    bool history = false;    // --history (ar-statements, with --from)
    // The time reports' selection
    std::optional<QDate> from; // --from YYYY-MM-DD; none: the first of this month
    std::optional<QDate> to;   // --to YYYY-MM-DD; none: today
    QString employee;          // --employee ID
    // The bank reconciliation's selection
    QString bank; // --bank NAME
    // Job notes printed in their own styles: Tamsel.ini's "PrintRichText", as the program has it.
    bool formattedNotes = false;
    // tamsel-cli knows no printer: portrait reports go on the paper used without one.
    reports::PageSetup pageSetup =
        reports::PageSetup::choose(false, QPageLayout::Portrait, std::nullopt);
};

// The options of the command line a report takes; any other is wrong usage.
enum class ReportOption {
    Sort = 0x1,
    Filter = 0x2,
    Outstanding = 0x4,
    Period = 0x8,
    Statement = 0x10,
    Mode = 0x20,     // --mode (GL totals)
    AsOf = 0x40,     // --as-of, --min-owing and --min-days
    Customer = 0x80, // --currency NAME and --customer NO
    // Time sheets and the time reports
    TimeRange = 0x100, // --from, --to and --employee ID (the time reports)
    // The aged lists: --period as a period's end, --by due-date and --posted-only
    AgedCount = 0x200,
    History = 0x400, // --history with --from (statements)
    // --bank NAME and --statement N (the bank reconciliation): a statement by its number
    BankStatement = 0x800,
    Chart = 0x1000, // --chart (a financial statement, GL totals, the aged lists)
};
Q_DECLARE_FLAGS(ReportOptions, ReportOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReportOptions)

// Throws UsageError for a sort key or filter the report does not know.
using ReportBuilder =
    std::function<std::unique_ptr<reports::Report>(store::Database&, const ReportRequest&)>;

struct ReportDefinition {
    ReportBuilder build;
    ReportOptions takes;
    // The same report reading its rows as a file is written (see reports::RowSource), where a
    // long report would otherwise hold every row; none: `build`.
    ReportBuilder streamed = {};
};

const ReportDefinition* findReport(const QString& name);
QStringList reportNames();
// Throws UsageError naming the first option of `request` that `report` does not take.
void requireOptionsTaken(const ReportDefinition& report, const ReportRequest& request);
// The summary of the business (SummaryCommands.cpp): --period and --currency NAME.
std::unique_ptr<reports::Report> summaryReport(store::Database& db, const ReportRequest& request);

// "YYYY-PP", a period 1 to 12; throws UsageError for anything else.
core::GLPeriod periodOfOption(const QString& text);

} // namespace cli
