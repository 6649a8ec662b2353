#pragma once

// Importing a previous version's books: every table of the source converted into new books built
// beside the live ones (account numbers translated into identifiers, items found by number, the
// defaults of the conversion rules), and those put in place of the live books only when every
// table came across; a failure anywhere leaves the company exactly as it was.

#include "Problem.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace store {
class BusyHandler;
class Database;
class TableLocks;
} // namespace store

namespace maintenance {

struct ImportRequest {
    QString sourceDirectory;  // the previous version's data: Tamsel.sqlite or <Table>.csv files
    QString dataDirectory;    // the live books' directory: Users.ini and the backup go there
    QDateTime startedAt = {}; // names the backup; empty: now
};

// What the run tells as it goes: a new stage with its number of steps, a step done, and each
// warning (a table the source lacks, a field that has no place in the books).
struct ImportObserver {
    std::function<void(const QString& heading, int steps)> stage;
    std::function<void()> step;
    std::function<void(const QString& warning)> warning;
};

struct ImportSummary {
    QStringList warnings;
    // Per table, the account numbers of the source that no imported account has.
    std::vector<std::pair<QString, int>> untranslatedAccounts;
    // Customers the source gave no currency: they were given the company's default.
    QStringList customersGivenDefaultCurrency;
    QString backupDirectory;
    bool usersImported = false;
};

// The tables in the order they are imported: the chart before every table that translates
// account numbers, items before invoice lines.
const QStringList& importOrder();
// Tables of the previous version that the import cannot bring across yet; they are named in the
// closing message and left empty. None at present: every table of the books is imported.
const QStringList& tablesNotYetImported();

// Where the data directory is copied before the books are replaced: a directory of its own for
// each import, named by the time it began, so that no import's backup takes the place of an
// earlier one's (the books from before the first import among them).
QString importBackupDirectory(const QString& dataDirectory, const QDateTime& at);

// ownLocks: the caller's own locks; its shared Company is held exclusively for the run and given
// back afterwards. Refused with nothing changed when the source cannot be read ("Error reading
// from data source..."), when another workstation has the books (once `busy`, when given,
// answers Cancel), when a table or a value of the source cannot be read or converted (a CSV file
// without its header row among them), when a row cannot be written (named by its table's file
// and its number), or when the store fails. The source is read a row at a time.
std::optional<core::Problem> importBooks(store::Database& db, store::TableLocks& ownLocks,
                                         const ImportRequest& request,
                                         const ImportObserver& observer = {},
                                         store::BusyHandler* busy = nullptr,
                                         ImportSummary* summary = nullptr);

// The message that closes a run: what was imported, the untranslated account numbers per
// table, the customers given the default currency, the tables not imported yet.
QString importClosingMessage(const ImportSummary& summary, const QString& sourceDirectory);

} // namespace maintenance
