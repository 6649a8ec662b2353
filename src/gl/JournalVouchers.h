#pragma once

// Typed journal vouchers: starting one, the checks before a save, the save of header and lines
// together, the delete rule, and the rows of the voucher list. Generated vouchers (source "AP"
// and "AR") and posted ones are read-only.

#include "Company.h"
#include "JVRecords.h"
#include "Problem.h"
#include "Query.h"
#include "Warning.h"

#include <QLocale>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace gl {

// A new "GL" voucher: numbers through AllocateJV (the entry window's form), today's date, the
// company's default period. Throws StoreError while a posting run holds JVCtl.
JournalVoucher newJournalVoucher(store::Database& db, const company::Company& company,
                                 const QDate& today);

// Posted vouchers and those of another source cannot be changed.
bool isReadOnly(const JVHeader& header);
// The unpost command: a posted "GL" voucher of the fiscal year or later.
bool canUnpost(const JVHeader& header, const company::Company& company);

// Distribution lines, of a voucher or of a document that becomes one: whether a line's account
// is new or changed against the lines as they were read, and Seq numbers for new lines that
// continue after the highest the lines ever had, so numbers of deleted lines are not given again.
bool lineAccountNewOrChanged(const JVLine& line, const std::vector<JVLine>& originalLines);
void numberLines(std::vector<JVLine>& lines, const std::vector<JVLine>& originalLines);

// The checks of one line before it is kept: an account, one that exists, and (when the line is
// new or its account changed) one that is not suspended.
std::optional<core::Problem> checkJVLine(store::Database& db, const JVLine& line,
                                         bool accountNewOrChanged);
// The first line that fails its checks, and which line it is.
struct JVLineProblem {
    core::Problem problem;
    int line;
};
std::optional<JVLineProblem> checkJVLines(store::Database& db, const std::vector<JVLine>& lines,
                                          const std::vector<JVLine>& originalLines);

struct JVSave {
    std::optional<core::Problem> problem;
    std::optional<core::Warning> warning; // ask; on OK save again with it accepted
    int line = -1;                        // the line a problem concerns, or -1
    JournalVoucher saved;                 // as written: lines numbered, JVAmount the debit total
};

// Saves a new voucher (original empty) or an edited one (as it was read) in one transaction,
// after the line checks, the GL period rule and the balance checks on totals recomputed from
// the lines. Another user's change meanwhile throws StoreError 8708/8709.
JVSave saveJournalVoucher(store::Database& db, const company::Company& company,
                          const JournalVoucher& edited,
                          const std::optional<JournalVoucher>& original, const QLocale& locale,
                          const core::AcceptedWarnings& accepted = {});

// Deletes an unposted "GL" voucher with its lines in one transaction, or says why not.
std::optional<core::Problem> deleteJournalVoucher(store::Database& db, qint64 jvid);

enum class JVOrder {
    PeriodDescending, // the default
    PeriodAscending,
    DateAscending,
    DateDescending,
    Number,
    Amount,
};
enum class PostedFilter { All, Yes, No };

struct JVListQuery {
    JVOrder order = JVOrder::PeriodDescending;
    QString source; // "AP", "AR", "GL" or empty for all
    PostedFilter posted = PostedFilter::All;
};

std::vector<JVHeader> listJournalVouchers(store::Database& db, const JVListQuery& query = {});

// The rows of the voucher list one at a time, as the list's query reads them, for a report
// that writes each row as it goes instead of holding them all.
class JVListCursor {
public:
    JVListCursor(store::Database& db, const JVListQuery& query = {});
    // The next row; false after the last.
    bool next(JVHeader& header);

private:
    store::Query m_read;
};
int countUnpostedJVs(store::Database& db);

// "3/1998" and "AP Inv" as the list shows them.
QString periodText(const JVHeader& header);
QString sourceTypeText(const JVHeader& header);
// The description as the voucher window shows it: " for <party> (<no>)" added to "AP" and "AR"
// vouchers whose party exists.
QString displayedDescription(store::Database& db, const JVHeader& header);

struct JVFind {
    std::optional<size_t> row; // in `rows`
    std::optional<core::Problem> problem;
};

// The find dialog on the list's rows: a JV number and/or a period typed as "pp/yyyy".
JVFind findJournalVoucher(const std::vector<JVHeader>& rows, const QString& numberText,
                          const QString& periodText);

} // namespace gl
