/*
 * Holds the tamsel-cli entry point, the whole-book commands and the table that maps each command
 * name to its function. runCli answers help and version first, then reads the global --data and
 * --wait options, finds the command and hands it a Context holding the words after the command
 * name. Each command reads its options out of those words, usually opens the books through
 * openBooks, and writes its results to the context's streams. Failures come back as exceptions,
 * which runCli turns into exit codes 2, 3 or 1. All the busy waits of one run draw on the
 * context's single wait budget.
 */
#include "Commands.h"

#include "Backup.h"
#include "Books.h"
#include "BooksCheck.h"
#include "BooksCopy.h"
#include "CliCommand.h"
#include "CustomerBalanceCheck.h"
#include "DataLocation.h"
#include "Database.h"
#include "DocumentVouchers.h"
#include "Import.h"
#include "LedgerCheck.h"
#include "NewBooks.h"
#include "Pack.h"
#include "Query.h"
#include "ReportRequests.h"
#include "SampleBankStatement.h"
#include "SchemaCheck.h"
#include "SchemaVersion.h"
#include "StatementCheck.h"
#include "StoreError.h"
#include "SubledgerTie.h"
#include "TableLocks.h"
#include "VendorBalanceCheck.h"
#include "Version.h"
#include "WriterClaim.h"
// Accounts receivable
#include "CustomerBalanceCheck.h"
// Invoices from unbilled time
#include "TimeInvoicing.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace cli {

namespace {

// Used once a command has taken its own options, so any word still left is wrong usage.
void requireNoMoreArguments(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        throw UsageError(u"Unexpected argument: " + arguments.first());
}

// The sample bank's statement for February beside the new books, and how to import it. A file
// that cannot be written is told; the books stand all the same.
void writeSampleStatement(Context& context, const QString& directory, const QDate& today)
{
    // The database is opened in an inner block, so the connection is closed once the statement is
    // read and before the file is written.
    maintenance::SampleBankStatement statement;
    {
        const std::unique_ptr<store::Database> db =
            store::Database::open(store::databasePathIn(directory));
        statement = maintenance::sampleBankStatement(*db, today.year());
    }
    const std::optional<QString> path = maintenance::writeSampleBankStatement(
        statement, maintenance::sampleStatementFolder(directory));
    // A statement that could not be written is only reported on the error stream. The function
    // still returns normally, so init keeps its Success exit code.
    if (!path) {
        context.err << "The sample bank's statement could not be written into "
                    << QDir::toNativeSeparators(maintenance::sampleStatementFolder(directory))
                    << ".\n";
        return;
    }
    // The sample's vouchers are left unposted for the user to post; until they are, their bank
    // lines are no book entries and auto-match leaves most of the month.
    const QString books = QDir::toNativeSeparators(directory);
    // Prints the two commands the user runs next, filled in with this data directory, the bank's
    // name, its opening balance and the statement's path.
    context.out << "The bank's statement for February is " << QDir::toNativeSeparators(*path)
                << ".\nPost the sample's vouchers first, so that its bank entries are in the books:"
                << "\n  tamsel-cli --data \"" << books << "\" post jvs\nthen import it with"
                << "\n  tamsel-cli --data \"" << books << "\" bank import --bank \""
                << statement.bankName << "\" --opening " << statement.openingBal.toPlainText()
                << " \"" << QDir::toNativeSeparators(*path) << "\"\n";
}

// Creates new books in DIR, or in the data directory when DIR is not given. With --sample, it also
// writes the sample bank's statement.
int commandInit(Context& context)
{
    QStringList arguments = context.arguments;
    // --sample is taken out first, so it may stand before or after DIR.
    const bool sample = takeFlag(arguments, "--sample");
    // More than one word, or a leftover word starting with "--", is refused. For example, "init a
    // b" and "init --other" are both wrong usage.
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.first().startsWith(u"--")))
        throw UsageError(QStringLiteral("init takes one data directory."));
    // Without DIR, the books go where the programs look for them: --data, Tamsel.ini's
    // "Database", else the default data directory.
    const QString directory =
        arguments.isEmpty() ? context.dataDirectory()
                            : QDir::cleanPath(QDir::current().absoluteFilePath(arguments.first()));
    maintenance::NewBooks made;
    // createBooks fills made even when it returns a problem. The leftovers are printed before the
    // problem, so they are reported in either case.
    const std::optional<core::Problem> problem =
        maintenance::createBooks(directory, sample, QDate::currentDate(), made);
    if (!made.leftovers.isEmpty())
        context.out << core::leftoversRemovedText(made.leftovers, QStringLiteral("an init"))
                    << '\n';
    if (problem) {
        context.err << problem->message << '\n';
        return Failure;
    }
    context.out << "Created " << QDir::toNativeSeparators(made.path)
                << (sample ? " with the sample company.\n" : ".\n");
    // The sample statement is written only after the books were created without a problem.
    if (sample)
        writeSampleStatement(context, directory, QDate::currentDate());
    return Success;
}

// A workstation that died in the middle of a write leaves its journal beside the books; the next
// connection that may write rolls the unfinished transaction back, as every workstation's next
// open does. A read-only check could not, and would fail on books that are whole.
void rollBackAnInterruptedWrite(const Context& context)
{
    // The journal is the database path with "-journal" appended.
    const QString path = store::databasePathIn(context.dataDirectory());
    const QFileInfo journal(path + u"-journal");
    // A missing or empty journal holds nothing to roll back, so the books are not opened here.
    if (!journal.exists() || journal.size() == 0)
        return;
    store::Database::OpenOptions options;
    options.companyBooks = false;
    try {
        // Opening the books for writing and reading one row lets SQLite roll back the unfinished
        // transaction. The books are closed at the end of the try block, before commandCheck opens
        // them read-only.
        OpenBooks books = openBooks(context, options);
        books.db->query(QStringLiteral("SELECT count(*) FROM sqlite_master")).next();
    } catch (const store::StoreError&) {
        // The check itself will say what is wrong with the file.
    }
}

// Runs every check in turn, collects their fault lines and prints them all together. The command
// fails when at least one fault was found.
int commandCheck(Context& context)
{
    requireNoMoreArguments(context.arguments);
    // This must run before the read-only open below, which could not roll back a journal.
    rollBackAnInterruptedWrite(context);
    store::Database::OpenOptions options;
    options.readOnly = true; // a check changes nothing, least of all a damaged file
    options.companyBooks = false;
    OpenBooks books;
    try {
        books = openBooks(context, options);
    } catch (const store::StoreError& e) {
        // Only NotADatabase is reported here; any other StoreError goes up to runCli.
        if (e.kind() != store::StoreError::Kind::NotADatabase)
            throw;
        const QString path = store::databasePathIn(context.dataDirectory());
        // When the file exists, the error came from opening it, so the path is named. Otherwise,
        // openBooks' own "is not available" message stands alone.
        context.err << (QFileInfo(path).isFile() ? u"'" + QDir::toNativeSeparators(path) +
                                                       u"' cannot be read: " + e.message()
                                                 : e.message())
                    << '\n';
        return Failure;
    }
    QStringList faults;
    // A damaged file may fail any of the steps; each says so and the others still run.
    const auto step = [&](const std::function<QStringList()>& run) {
        try {
            faults << run();
        } catch (const store::StoreError& e) {
            faults << u"The database is damaged: " + e.message();
        }
    };
    step([&] {
        // A version mismatch gives one fault. For example, a file at version 5 read by a program
        // expecting 6 gives "The data version is 5; this program expects 6."
        const int version = books.db->schemaVersion();
        if (version == store::CurrentSchemaVersion)
            return QStringList();
        return QStringList{QStringLiteral("The data version is %1; this program expects %2.")
                               .arg(version)
                               .arg(store::CurrentSchemaVersion)};
    });
    step([&] { return store::checkIntegrity(*books.db); });
    step([&] { return store::checkSchema(*books.db); });
    step([&] { return gl::unbalancedVouchers(*books.db); });
    step([&] { return gl::totalsDifferingFromHistory(*books.db); });
    step([&] { return gl::historyDifferingFromVouchers(*books.db); });
    step([&] { return gl::amountsDifferingFromDebits(*books.db); });
    step([&] { return ap::checkVendorBalances(*books.db); });
    step([&] { return ap::postedInvoicesWithoutVoucher(*books.db); });
    step([&] { return ap::postedChequesWithoutVoucher(*books.db); });
    step([&] { return ap::invoicesOwingPastZero(*books.db); });
    // Accounts receivable
    step([&] { return ar::checkCustomerBalances(*books.db); });
    step([&] { return ar::postedARInvoicesWithoutVoucher(*books.db); });
    step([&] { return ar::postedPaymentsWithoutVoucher(*books.db); });
    step([&] { return ar::arInvoicesOwingPastZero(*books.db); });
    // The receivables and payables against their control accounts
    step([&] { return maintenance::subledgersDifferingFromLedger(*books.db); });
    // Invoices from unbilled time
    step([&] { return ar::timeSheetsBilledOnMissingInvoices(*books.db); });
    step([&] { return ar::timeLinesDifferingFromStampedHours(*books.db); });
    // Documents posted once whose Posted mark was cleared since
    step([&] { return gl::unpostedDocumentsWithVoucher(*books.db); });
    // The books as a whole: the file's mark, the company row, the documents' vendors and
    // customers
    step([&] { return store::checkApplicationId(*books.db); });
    step([&] { return maintenance::companyRowMissing(*books.db); });
    step([&] { return maintenance::documentsWithoutTheirParty(*books.db); });
    // Finished bank statements, in books that have them
    step([&] {
        // Books older than BankTablesVersion skip the bank statement check and give no faults for
        // it.
        return books.db->schemaVersion() >= store::BankTablesVersion
                   ? bank::finishedStatementFaults(*books.db)
                   : QStringList();
    });
    for (const QString& fault : faults)
        context.err << fault << '\n';
    // The count is spelled out: one fault gives "1 problem found.", and three give "3 problems
    // found." Either way the command exits with code 1.
    if (!faults.isEmpty()) {
        context.err << faults.size() << (faults.size() == 1 ? " problem" : " problems")
                    << " found.\n";
        return Failure;
    }
    context.out << "No problems found in " << QDir::toNativeSeparators(books.db->path()) << ".\n";
    return Success;
}

// Copies the data directory to --to, or to the data directory's "backup" folder when --to is not
// given. The books are held open through openBooks while they are copied.
int commandBackup(Context& context)
{
    QStringList arguments = context.arguments;
    QString target = takeOption(arguments, "--to", false, "backup");
    requireNoMoreArguments(arguments);
    // A backup copies the books as they are: books of an older layout are not upgraded.
    store::Database::OpenOptions options;
    options.upgrade = false;
    OpenBooks books = openBooks(context, options);
    const QString dataDirectory = context.dataDirectory();
    // A relative --to is resolved against the current directory, not against the data directory.
    if (target.isEmpty())
        target = QDir(dataDirectory).filePath(QStringLiteral("backup"));
    else
        target = QDir::cleanPath(QDir::current().absoluteFilePath(target));
    const store::BackupSummary summary =
        store::backupDataDirectory(*books.db, dataDirectory, target);
    // Leftovers that the backup removed are reported before the result line.
    if (!summary.removedLeftovers.isEmpty())
        context.out << core::leftoversRemovedText(summary.removedLeftovers,
                                                  QStringLiteral("a backup"))
                    << '\n';
    context.out << "Backed up to " << QDir::toNativeSeparators(target) << ".\n";
    return Success;
}

// The books whole into an empty PostgreSQL database, or from one (--data naming it) into a new
// data directory; compared row for row before it is kept.
int commandCopy(Context& context)
{
    QStringList arguments = context.arguments;
    QString target = takeOption(arguments, "--to", true, "copy");
    requireNoMoreArguments(arguments);
    // Exactly one side must be a connection string. Two folders, or two databases, are wrong
    // usage.
    if (store::isConnectionString(context.dataArgument) == store::isConnectionString(target))
        throw UsageError(QStringLiteral("copy takes the books from their folder into a "
                                        "PostgreSQL database or from one into a new folder: "
                                        "--to or --data names the database."));
    store::BooksCopy copy;
    // Optional, because nothing is opened here when the books come from a database.
    std::optional<OpenBooks> books;
    if (store::isConnectionString(context.dataArgument)) {
        copy.from = context.dataArgument;
    } else {
        // Held open so that a pack or an import elsewhere waits for the copy.
        books = openBooks(context, {});
        copy.from = books->db->path();
    }
    // A folder made for the copy goes again when the copy fails.
    bool madeFolder = false;
    if (store::isConnectionString(target)) {
        copy.to = target;
    } else {
        target = QDir::cleanPath(QDir::current().absoluteFilePath(target));
        // Whether the folder existed is recorded before mkpath. Only a folder made by this command
        // is removed on failure, and QDir::rmdir removes only an empty folder.
        madeFolder = !QFileInfo::exists(target);
        if (!QDir().mkpath(target))
            throw store::StoreError(store::StoreError::Kind::Other,
                                    QStringLiteral("Cannot make the folder ") +
                                        QDir::toNativeSeparators(target) + u'.');
        copy.to = store::databasePathIn(target);
    }
    std::vector<store::CopiedTable> tables;
    try {
        // Any exception removes the folder made here, then rethrows unchanged for runCli to
        // report.
        tables = store::copyBooks(copy);
    } catch (...) {
        if (madeFolder)
            QDir().rmdir(target);
        throw;
    }
    // The row counts of all the tables are added up for the summary line.
    qint64 rows = 0;
    for (const store::CopiedTable& table : tables)
        rows += table.rows;
    context.out << "Copied " << tables.size() << " tables, " << rows << " rows, to "
                << (store::isConnectionString(target) ? target : QDir::toNativeSeparators(target))
                << "; every row compared.\n";
    return Success;
}

// Compacts the books while they are held open here. Problems from packBooks become either exit
// code 3 or 1.
int commandPack(Context& context)
{
    QStringList arguments = context.arguments;
    requireNoMoreArguments(arguments);
    OpenBooks books = openBooks(context, {});
    WaitingBusyHandler busy(context);
    maintenance::PackSummary summary;
    // A problem whose message equals the busy handler's last message is taken as a lock that
    // stayed busy for the whole wait, giving exit code 3. Any other problem gives exit code 1.
    if (const auto problem = maintenance::packBooks(*books.db, *books.locks, &busy, {}, &summary)) {
        // Another workstation still had the books after the whole wait.
        if (problem->message == busy.lastMessage())
            throw LockBusyError(problem->message);
        context.err << QString(problem->message).replace(u'\r', u'\n') << '\n';
        return Failure;
    }
    context.out << "Packed " << QDir::toNativeSeparators(books.db->path()) << ": "
                << summary.bytesBefore << " bytes before, " << summary.bytesAfter << " after.\n";
    return Success;
}

// The previous version's data folder: DIR as given, else DataOld beside the program (beside the
// data directory for an installed program). Running the
// command is the confirmation: it asks nothing.
int commandImport(Context& context)
{
    QStringList arguments = context.arguments;
    // At most one word is allowed, and it may not start with "--". It names the previous version's
    // data directory.
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.first().startsWith(u"--")))
        throw UsageError(QStringLiteral("import takes the previous version's data directory."));
    // Without DIR, store::importSourceDirectory picks the folder from the program directory and
    // the data directory.
    const QString source =
        arguments.isEmpty()
            ? store::importSourceDirectory(context.programDirectory, context.dataDirectory())
            : QDir::cleanPath(QDir::current().absoluteFilePath(arguments.first()));
    OpenBooks books = openBooks(context, {});
    WaitingBusyHandler busy(context);
    maintenance::ImportObserver observer;
    // Each warning is printed on the error stream as it comes and does not stop the import.
    observer.warning = [&context](const QString& text) {
        context.err << "Warning: " << QString(text).replace(u'\r', u'\n') << '\n';
    };
    maintenance::ImportSummary summary;
    const auto problem = maintenance::importBooks(
        *books.db, *books.locks, {source, context.dataDirectory()}, observer, &busy, &summary);
    if (problem) {
        // As in commandPack, a message equal to the last busy message means exit code 3.
        if (problem->message == busy.lastMessage())
            throw LockBusyError(problem->message);
        context.err << QString(problem->message).replace(u'\r', u'\n') << '\n';
        return Failure;
    }
    // The closing message goes to standard output with its carriage returns turned into newlines.
    context.out << maintenance::importClosingMessage(summary, source).replace(u'\r', u'\n') << '\n';
    return Success;
}

using Command = std::function<int(Context&)>;

// A function-local static, built on first use. Names are looked up exactly as typed, so the case
// must match.
const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("init"), commandInit},
        {QStringLiteral("check"), commandCheck},
        {QStringLiteral("backup"), commandBackup},
        {QStringLiteral("post"), commandPost},
        {QStringLiteral("bank"), commandBank},
        {QStringLiteral("report"), commandReport},
        {QStringLiteral("pack"), commandPack},
        {QStringLiteral("copy"), commandCopy},
        // the general ledger's year end
        {QStringLiteral("year-end"), commandYearEnd},
        {QStringLiteral("cheque-run"), commandChequeRun},
        {QStringLiteral("print"), commandPrint},
        // import from a previous version
        {QStringLiteral("import"), commandImport},
        // invoices from unbilled time
        {QStringLiteral("invoice-time"), commandInvoiceTime},
    };
    return table;
}

// Names joined by ", " in lines of at most `width` columns, each indented by `indent` blanks.
QString wrappedNames(const QStringList& names, int indent, int width)
{
    // The names are wrapped into lines of at most width columns. For example, "abc", "def" and
    // "ghi" with indent 2 and width 10 give "  abc," and "  def, ghi": "def," does not fit after
    // "abc," (6+1+4 > 10), but "ghi" does fit after "def," (6+1+3 = 10).
    const QString margin(indent, u' ');
    QString text;
    QString line = margin;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString item = names.at(i) + (i + 1 < names.size() ? u"," : u"");
        // A break happens only when the line already holds a name, so a name longer than the width
        // still gets a line of its own.
        if (line.size() > indent && line.size() + 1 + item.size() > width) {
            text += line + u'\n';
            line = margin;
        }
        if (line.size() > indent)
            line += u' ';
        line += item;
    }
    // The last line is always added. With no names, the result is the margin alone followed by a
    // newline.
    return text + line + u'\n';
}

} // namespace

// The report names come from reportNames(), wrapped at indent 20 and width 80, between the report
// entry and the year-end entry.
QString usageText()
{
    return QStringLiteral(
               "Usage: tamsel-cli [--data DIR] [--wait SECONDS] COMMAND [OPTIONS]\n"
               "       tamsel-cli --help | --version\n"
               "\n"
               "The books are in DIR, else in the \"Database\" directory of Tamsel.ini beside the\n"
               "program, else in \"Data\" beside the program. Installed, the program reads\n"
               "~/.config/Tamsel/Tamsel.ini and keeps its books in ~/.local/share/Tamsel/Data.\n"
               "--wait: how long the command waits for busy locks, all its waits together\n"
               "(default 30 seconds). An option given twice is wrong usage, --filter aside.\n"
               "\n"
               "Commands:\n"
               "  init [--sample] [DIR]\n"
               "                    create new books in DIR (default: the data directory):\n"
               "                    every table, no company yet (the program then opens on the\n"
               "                    getting-started wizard); --sample: the \"Sample Data\"\n"
               "                    company, and its bank's February statement in\n"
               "                    DIR/Statements to import\n"
               "  check             check the books: the database's own check, the tables, keys\n"
               "                    and indexes the program expects, amounts that are numbers,\n"
               "                    vouchers that balance and match their history, GL totals\n"
               "                    equal to their history, posted AP invoices and cheques with\n"
               "                    their vouchers, vendor balances equal to their documents,\n"
               "                    and no invoice paid beyond what it owed; customer balances\n"
               "                    equal to their posted invoices and payments, posted AR\n"
               "                    invoices and payments with their vouchers; time sheets\n"
               "                    billed on invoices that exist, for the hours they bill;\n"
               "                    no document unposted that has its voucher;\n"
               "                    the file marked as a company's books, a company row in\n"
               "                    books that hold records, and documents whose vendor or\n"
               "                    customer is in the books; finished bank statements whose\n"
               "                    lines and matches add up to their closing balance, with\n"
               "                    each match on an existing posted entry, matched once\n"
               "  backup [--to DIR] copy the books as they are to DIR (default: the data\n"
               "                    directory's backup); a copy that fails the database's\n"
               "                    check is not kept\n"
               "  copy --to TARGET  copy the books whole into TARGET, an empty PostgreSQL\n"
               "                    database (a connection string such as\n"
               "                    postgresql://server/harbour) or, with --data naming\n"
               "                    such a database, a new data directory; every table is\n"
               "                    compared row for row, and nothing is kept when any\n"
               "                    differs\n"
               "  pack              compact the books and check every index against its\n"
               "                    table's rows, rebuilding one that differs; nobody else\n"
               "                    may have the books open\n"
               "  import [DIR]      replace the books with a previous version's, converted:\n"
               "                    DIR (default: DataOld beside the program, or beside\n"
               "                    the data directory when installed) holds its\n"
               "                    Tamsel.sqlite or a <Table>.csv per table (its first\n"
               "                    line naming the fields); the books are copied to\n"
               "                    backup-before-import-<date>-<time> before they are\n"
               "                    replaced, and stay as they were when anything fails;\n"
               "                    nobody else may have them open\n"
               "  post jvs          post every unposted journal voucher into the ledger\n"
               "  post ap-invoices  post every unposted AP invoice into journal vouchers\n"
               "  post ap-cheques   post every printed, unposted AP cheque into journal vouchers\n"
               "  post ar-invoices  post every printed, unposted AR invoice into journal\n"
               "                    vouchers\n"
               "  post ar-payments  post every unposted AR payment into journal vouchers\n"
               "  bank import --bank NAME [--opening AMOUNT] [--closing AMOUNT]\n"
               "              [--account ACCOUNT] FILE\n"
               "                    a statement file (OFX, QFX, CAMT.053, MT940, or CSV in the\n"
               "                    bank's column layout) into the bank's statements; lines\n"
               "                    the bank holds already are left out, the new ones form a\n"
               "                    statement; --opening and --closing give the balances the\n"
               "                    file does not; --account chooses the bank's account in a\n"
               "                    file of several accounts (as the file names it)\n"
               "  bank match --bank NAME\n"
               "                    auto-match the lines of the bank's unfinished statements\n"
               "                    to its book entries; prints what it matched and what it\n"
               "                    left\n"
               "  bank match --bank NAME --line N --entry ENTRY...\n"
               "                    match line N of the bank's first unfinished statement by\n"
               "                    hand to the unmatched book entries named as the lists and\n"
               "                    bank match name them (\"cheque 1001\", \"payment 4410\",\n"
               "                    \"JV 12 line 2\", or by ID: \"payment (ID 7)\"); --entry\n"
               "                    once per entry of a deposit\n"
               "  bank unmatch --bank NAME --line N\n"
               "                    take the matches off line N of the bank's first\n"
               "                    unfinished statement\n"
               "  bank voucher --bank NAME --line N [--account ACCOUNT]\n"
               "                    line N of the bank's first unfinished statement as an\n"
               "                    unposted journal voucher between the bank's account and\n"
               "                    ACCOUNT (a GL account number; without it, the account a\n"
               "                    saved rule names), matched to the line\n"
               "  bank layout --bank NAME [--set KEY=VALUE]...\n"
               "                    the bank's CSV column layout: printed as KEY=VALUE lines,\n"
               "                    or changed by each --set (over the saved layout) and saved\n"
               "                    once it names a date and an amount column\n"
               "  bank finish --bank NAME\n"
               "                    finish the bank's first unfinished statement at a\n"
               "                    difference of 0.00, marking its cheques and payments\n"
               "                    reconciled\n"
               "  bank reopen --bank NAME\n"
               "                    reopen the bank's last finished statement, taking off the\n"
               "                    reconciled marks its finish set\n"
               "  cheque-run --currency NAME [--vendor NO] --due YYYY-MM-DD --date YYYY-MM-DD\n"
               "             --period YYYY-PP\n"
               "                    one unnumbered cheque per vendor of the currency for the\n"
               "                    posted invoices due by --due, paying what is left to pay\n"
               "  invoice-time --cutoff YYYY-MM-DD --date YYYY-MM-DD --period YYYY-PP\n"
               "               [--customer NO] [--job NO]\n"
               "                    one invoice per customer for the unbilled time sheets up\n"
               "                    to --cutoff (of customer NO or job NO), one line per job\n"
               "                    and task; the sheets billed are stamped with the invoice\n"
               "  print ap-cheques --bank NAME --first-number N --out FILE.pdf\n"
               "                    the bank's unnumbered cheques on cheque forms; the\n"
               "                    numbers are kept only once the file is written whole\n"
               "  print ar-invoices [--invoice NO] --out FILE.pdf\n"
               "                    every unprinted AR invoice (or invoice NO); the unprinted\n"
               "                    ones are marked printed once the file is written whole\n"
               "  report NAME [--sort KEY] [--filter FIELD=VALUE]... [--outstanding]\n"
               "              [--period YYYY-PP] [--statement TITLE] [--mode MODE] [--chart]\n"
               "              [--as-of YYYY-MM-DD] [--min-owing AMOUNT] [--min-days N]\n"
               "              [--currency NAME] [--customer NO] --out FILE.pdf|FILE.csv\n"
               "              [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--employee ID]\n"
               "              [--by due-date] [--posted-only] [--history] [--bank NAME]\n"
               "                    a report as PDF or its rows as CSV; an option the report\n"
               "                    does not take is wrong usage (the lists take no --period;\n"
               "                    trial-balance and general-ledger need it; gl-totals takes\n"
               "                    --mode auto|balance|net-change; statement, gl-totals,\n"
               "                    aged-trial-balance and aged-payables take --chart (their\n"
               "                    totals by period, or by age, drawn above the table, their\n"
               "                    figures added to the CSV); aged-trial-balance\n"
               "                    and ar-statements take --as-of (default today) or --period\n"
               "                    (its end, posted documents only), --by due-date,\n"
               "                    --posted-only, --min-owing, --min-days, --currency and\n"
               "                    --customer, ar-statements also --history --from DATE (each\n"
               "                    document since with a running balance); aged-payables\n"
               "                    takes the same but --customer and --history, and --filter\n"
               "                    Currency=ID or Vendor=NO; ar-history takes\n"
               "                    --period, --currency and --customer; jobs takes\n"
               "                    --outstanding and --sort priority|due-date (notes print\n"
               "                    formatted with PrintRichText=1 in Tamsel.ini); the time\n"
               "                    reports take --from (default the first of this month)\n"
               "                    and --to (default today), the employee ones --employee\n"
               "                    ID, the customer ones and job-status-report --customer\n"
               "                    NO, and job-status-report no dates; bank-reconciliation\n"
               "                    takes --bank (default the first bank by name) and\n"
               "                    --statement N (default the bank's latest statement);\n"
               "                    summary takes --period (default the books' own) and\n"
               "                    --currency (that currency's figures alone, in it));\n"
               "                    NAME is one of:\n") +
           wrappedNames(reportNames(), 20, 80) +
           QStringLiteral(
               "  year-end [--close]\n"
               "                    carry the fiscal year's balances into the next year's\n"
               "                    opening balances (again when run again); --close then\n"
               "                    moves the fiscal year and the period ranges into the next\n"
               "                    year\n"
               "\n"
               "Exit codes: 0 success, 1 failure (the reason on standard error), 2 wrong usage,\n"
               "3 a lock stayed busy.\n");
}

// Returns the process exit code. Usage errors, busy locks and store errors are caught here;
// exceptions of any other type pass out of runCli.
int runCli(const QString& programDirectory, const QStringList& args, QTextStream& out,
           QTextStream& err)
{
    QStringList rest = args;
    // waitSeconds starts at 30, the documented default, until --wait replaces it.
    Context context{programDirectory, QString(), 30, {}, out, err};
    try {
        // --help or -h anywhere in the arguments wins over everything else. With no arguments at
        // all, the usage text goes to the error stream with exit code 2.
        if (rest.isEmpty() || rest.contains(QStringLiteral("--help")) ||
            rest.contains(QStringLiteral("-h"))) {
            (rest.isEmpty() ? err : out) << usageText();
            return rest.isEmpty() ? WrongUsage : Success;
        }
        // --version is also found anywhere in the arguments, but only after help has been ruled
        // out.
        if (rest.contains(QStringLiteral("--version"))) {
            out << "tamsel-cli " << core::programVersion() << '\n';
            return Success;
        }
        // Global options stand before the command.
        QStringList given;
        // Each word starting with "--" before the command takes the next word as its value. For
        // example, "--data D --wait 5 check" sets D and 5, then runs check; options after the
        // command are left for the command itself.
        while (!rest.isEmpty() && rest.first().startsWith(u"--")) {
            const QString option = rest.takeFirst();
            if (rest.isEmpty())
                throw UsageError(option + u" needs a value.");
            const QString value = rest.takeFirst();
            if (given.contains(option))
                refuseTwice(option);
            given << option;
            if (option == u"--data") {
                context.dataArgument = value;
            } else if (option == u"--wait") {
                bool ok = false;
                context.waitSeconds = value.toInt(&ok);
                // Text that is not a number, or a negative number, is refused. 0 is accepted.
                if (!ok || context.waitSeconds < 0)
                    throw UsageError(u"--wait needs a number of seconds, not " + value);
            } else {
                throw UsageError(u"Unknown option " + option);
            }
        }
        if (rest.isEmpty())
            throw UsageError(QStringLiteral("No command given."));
        const QString name = rest.takeFirst();
        const auto command = commands().find(name);
        if (command == commands().end())
            throw UsageError(u"Unknown command " + name);
        context.arguments = rest;
        // Exceptions thrown by the command are caught by the handlers below and turned into exit
        // codes.
        return command->second(context);
    } catch (const UsageError& e) {
        err << QString::fromStdString(e.what()) << "\n\n" << usageText();
        return WrongUsage;
    } catch (const LockBusyError& e) {
        err << QString::fromStdString(e.what()) << '\n';
        return LockBusy;
    } catch (const store::StoreError& e) {
        err << e.message() << '\n';
        // A StoreError that reports busy maps to exit code 3, like LockBusyError; any other
        // StoreError maps to 1.
        return e.isBusy() ? LockBusy : Failure;
    }
}

} // namespace cli
