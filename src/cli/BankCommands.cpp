// tamsel-cli bank: a statement file into a bank's statements, auto-match on the statements not
// finished, a line of the first of them matched or unmatched by hand or made a voucher, Finish of
// that statement and Reopen of the last finished one; each under the bank's lock, retried for
// --wait seconds.

#include "AccountRules.h"
#include "BankLock.h"
#include "BankMessages.h"
#include "BankStatements.h"
#include "Books.h"
#include "CompanyRecord.h"
#include "CsvLayoutText.h"
#include "CsvParser.h"
#include "Reconciliation.h"
#include "StatementText.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>

namespace cli {

namespace {

// The command name every option lookup of these commands passes to takeOption.
const char* const Bank = "bank";

// Who did it, as the statement records it.
QString userName()
{
    // USER is tried first and LOGNAME only when USER is unset or empty; when both are empty the
    // statement records an empty name.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    // Only the first 30 characters are kept, so a 35-character login is stored cut to its first
    // 30.
    return name.left(30);
}

// An absent or empty option gives none, which the import treats as not given; a present one must
// parse with '.' as the decimal point whatever the system locale, so "-1234.56" is read but
// "-1234,56" is refused with a UsageError.
std::optional<core::Money> amountOption(QStringList& arguments, const char* name)
{
    const QString text = takeOption(arguments, name, false, Bank);
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<core::Money> amount = bank::moneyFromDecimal(text, u'.');
    if (!amount)
        throw UsageError(QString::fromLatin1(name) + u" needs an amount such as -1234.56, not " +
                         text);
    return amount;
}

// The lock is owned here, so it lasts exactly as long as the HeldBank that the command keeps while
// it works on the bank.
struct HeldBank {
    bank::BankAccount account;
    std::unique_ptr<bank::BankLock> lock;
};

// The bank named, locked; none (with the message told) when there is no such bank.
std::optional<HeldBank> lockedBank(Context& context, OpenBooks& books, const QString& name)
{
    // A missing bank is reported and returned as none, which callers turn into Failure.
    std::optional<bank::BankAccount> account = bank::bankNamed(*books.db, name);
    if (!account) {
        context.err << "Bank '" << name << "' not found\n";
        return std::nullopt;
    }
    WaitingBusyHandler busy(context);
    std::unique_ptr<bank::BankLock> lock =
        bank::BankLock::take(*books.db, account->bankID, account->bankName, busy);
    // A lock still busy after the waiting handler gives up is not returned as none: it throws
    // LockBusyError carrying the handler's last message.
    if (!lock)
        throw LockBusyError(busy.lastMessage());
    return HeldBank{*account, std::move(lock)};
}

// The books opened and the bank locked, for a command that takes no more options.
struct LockedBooks {
    OpenBooks books;
    std::optional<HeldBank> held; // none: the bank is not there (and that was told)
};

LockedBooks openLockedBank(Context& context, const QStringList& arguments, const QString& bankName)
{
    // Leftover arguments are refused before the books are opened or the lock taken, so a mistyped
    // option touches neither.
    if (!arguments.isEmpty())
        throw UsageError(u"Unknown option " + arguments.first());
    // The books are opened into the struct first because lockedBank works on them by reference;
    // held is filled in afterwards.
    LockedBooks opened{openBooks(context, {}), std::nullopt};
    opened.held = lockedBank(context, opened.books, bankName);
    return opened;
}

QString lineText(const bank::StoredLine& line)
{
    QString text = line.lineText.simplified();
    if (!line.counterparty.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" - ")) + line.counterparty;
    return QStringLiteral("line %1 (%2 %3 %4)")
        .arg(line.seq)
        .arg(line.lineDate.toString(Qt::ISODate), line.amount.toPlainText(), text);
}

// The statement's balances as its matches leave them.
void tellBalances(Context& context, OpenBooks& books, qint64 bankStmtID)
{
    // The state is read again after the command's change, so the printed figures include the match
    // just made or taken off.
    const bank::ReconciliationState state = bank::reconciliationOf(*books.db, bankStmtID);
    context.out << "  cleared balance " << state.cleared.toPlainText() << ", closing balance "
                << state.closingBal.toPlainText() << ", difference "
                << state.difference.toPlainText() << '\n';
}

// --line N: a line of the statement, counted from 1.
int lineNumber(const QString& text)
{
    bool isNumber = false;
    // toInt fails for "abc" or "2.5", and "0" or "-3" are refused as well; a number past the
    // statement's last line is not caught here.
    const int seq = text.toInt(&isNumber);
    if (!isNumber || seq < 1)
        throw UsageError(u"--line needs a line number of the statement, not " + text);
    return seq;
}

// Every value of an option that may be given more than once.
QStringList takeEvery(QStringList& arguments, const char* name)
{
    QStringList values;
    // Each pass searches from the start again and removes the option together with its value.
    // "--entry A --entry B" therefore gives [A, B] in the order given and leaves neither in
    // arguments; an option given as the last argument throws.
    for (qsizetype at = arguments.indexOf(QLatin1String(name)); at >= 0;
         at = arguments.indexOf(QLatin1String(name))) {
        if (at + 1 >= arguments.size())
            throw UsageError(QLatin1String(name) + u" needs a value.");
        values << arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    return values;
}

int importFile(Context& context, QStringList& arguments, const QString& bankName)
{
    bank::ImportRequest request;
    // Every option is taken before the count check, so the one argument left must be the file; an
    // unknown option left behind counts as a second file and is refused.
    request.openingBal = amountOption(arguments, "--opening");
    request.closingBal = amountOption(arguments, "--closing");
    if (const QString account = takeOption(arguments, "--account", false, Bank); !account.isEmpty())
        request.accountId = account;
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("bank import takes one statement file."));
    const QString path = arguments.takeFirst();
    QFile file(path);
    // The file is read whole before the books are opened or the lock taken, so an unreadable file
    // fails without waiting for the bank.
    if (!file.open(QIODevice::ReadOnly)) {
        context.err << "'" << path << "' cannot be read: " << file.errorString() << '\n';
        return Failure;
    }
    request.bytes = file.readAll();
    request.fileName = QFileInfo(path).fileName();
    request.today = QDate::currentDate();
    request.user = userName();

    OpenBooks books = openBooks(context, {});
    // The bank is locked only after the file has been read, and the lock is kept until the import
    // returns.
    const std::optional<HeldBank> held = lockedBank(context, books, bankName);
    if (!held)
        return Failure;
    const bank::ImportResult result = bank::importStatementFile(*books.db, *held->lock, request);
    if (result.problem) {
        context.err << QString(result.problem->message).replace(u'\r', u'\n') << '\n';
        return Failure;
    }
    QStringList ids;
    for (const qint64 id : result.statementIDs)
        ids << QString::number(id);
    // No statement IDs means every line of the file was already held; lines already known are
    // counted separately and reported in either case.
    if (ids.isEmpty())
        context.out << "Nothing new: the bank holds every line of the file already.\n";
    else
        context.out << "Imported " << result.linesAdded << " line(s) into statement"
                    << (ids.size() == 1 ? " " : "s ") << ids.join(QStringLiteral(", ")) << ".\n";
    if (result.linesKnown > 0)
        context.out << result.linesKnown << " line(s) of the file were held already.\n";
    return Success;
}

// Declared ahead because matchStatements hands off to it and is defined first.
int matchByHand(Context& context, QStringList& arguments, const QString& bankName,
                const QString& lineOption, const QStringList& entryNames);

int matchStatements(Context& context, QStringList& arguments, const QString& bankName)
{
    // Either --line or --entry switches to matching by hand. Both are taken out here, so the
    // arguments left over are checked by the path chosen.
    const QString lineOption = takeOption(arguments, "--line", false, Bank);
    const QStringList entryNames = takeEvery(arguments, "--entry");
    if (!lineOption.isEmpty() || !entryNames.isEmpty())
        return matchByHand(context, arguments, bankName, lineOption, entryNames);
    LockedBooks opened = openLockedBank(context, arguments, bankName);
    OpenBooks& books = opened.books;
    const std::optional<HeldBank>& held = opened.held;
    if (!held)
        return Failure;
    bool any = false;
    std::vector<bank::BookEntry> left;
    // Every unfinished statement is auto-matched in turn, and each is reported when its matching
    // is done. A problem stops the run at that statement; the statements before it have already
    // been processed and reported.
    for (const bank::StoredStatement& statement :
         bank::bankStatements(*books.db, held->account.bankID)) {
        if (statement.finished)
            continue;
        any = true;
        const bank::AutoMatchResult result =
            bank::autoMatchStatement(*books.db, *held->lock, statement.bankStmtID);
        if (result.problem) {
            context.err << QString(result.problem->message).replace(u'\r', u'\n') << '\n';
            return Failure;
        }
        // Lines are indexed by seq so that the matched and left sequence numbers from the result
        // can be printed with their date, amount and text.
        std::map<int, bank::StoredLine> lines;
        for (const bank::StoredLine& line : bank::statementLines(*books.db, statement.bankStmtID))
            lines.emplace(line.seq, line);
        context.out << "Statement " << statement.bankStmtID << ": matched " << result.matched.size()
                    << " line(s), left " << result.linesLeft.size() << ".\n";
        for (const bank::ProposedMatch& match : result.matched) {
            QStringList entries;
            for (const bank::EntryRef& ref : match.entries)
                entries << bank::entryText(*books.db, ref);
            context.out << "  matched " << lineText(lines.at(match.seq)) << " to "
                        << entries.join(QStringLiteral(", ")) << '\n';
        }
        for (const int seq : result.linesLeft)
            context.out << "  left " << lineText(lines.at(seq)) << '\n';
        tellBalances(context, books, statement.bankStmtID);
        // left is overwritten on each pass, so only the last unfinished statement's unmatched book
        // entries are printed at the end.
        left = result.left;
    }
    // With no unfinished statement this is not an error here: the message goes to standard output
    // and the command succeeds. The hand commands instead report it as a Failure.
    if (!any) {
        context.out << bank::messages::NoUnfinishedStatement << '\n';
        return Success;
    }
    context.out << "Book entries left unmatched: " << left.size() << ".\n";
    for (const bank::BookEntry& entry : left)
        context.out << "  " << bank::entryText(entry) << " of " << entry.date.toString(Qt::ISODate)
                    << ", " << entry.amount.toPlainText()
                    << (entry.party.isEmpty() ? QString() : u", " + entry.party) << '\n';
    return Success;
}

// The first unfinished statement of the bank; none (with the message told) when every one is.
std::optional<qint64> statementToReconcile(Context& context, OpenBooks& books, const HeldBank& held)
{
    // Unlike auto-match, which works through all unfinished statements, the hand commands and
    // Finish act only on the first one.
    const std::optional<qint64> statement =
        bank::firstUnfinishedStatement(*books.db, held.account.bankID);
    if (!statement)
        context.err << bank::messages::NoUnfinishedStatement << '\n';
    return statement;
}

// The books opened, the bank locked, and its first unfinished statement: the one a command
// reconciles.
struct OpenStatement {
    LockedBooks opened;
    // statement is set only when held is, so db() and held() may be used once statement has been
    // checked; held() dereferences without checking.
    std::optional<qint64> statement; // none: no such bank or no such statement (and that was told)

    store::Database& db() { return *opened.books.db; }
    const HeldBank& held() const { return *opened.held; }
};

OpenStatement openStatementToReconcile(Context& context, const QStringList& arguments,
                                       const QString& bankName)
{
    OpenStatement open{openLockedBank(context, arguments, bankName), std::nullopt};
    // The statement is looked up only when the bank was found and locked.
    if (open.opened.held)
        open.statement = statementToReconcile(context, open.opened.books, *open.opened.held);
    return open;
}

int tellProblem(Context& context, const core::Problem& problem)
{
    // Carriage returns in a refusal become newlines so a message of several lines prints as
    // separate lines; returning Failure lets callers return this result directly.
    context.err << QString(problem.message).replace(u'\r', u'\n') << '\n';
    return Failure;
}

// Line N of the first unfinished statement matched to the entries named, as the window matches a
// line to the entries chosen beside it.
int matchByHand(Context& context, QStringList& arguments, const QString& bankName,
                const QString& lineOption, const QStringList& entryNames)
{
    // Both options are checked before the books are opened: --entry without --line is refused
    // first, then the line number is validated, then --line without --entry is refused.
    if (lineOption.isEmpty())
        throw UsageError(QStringLiteral("bank match --entry needs --line: the statement line the "
                                        "entries stand for."));
    const int seq = lineNumber(lineOption);
    if (entryNames.isEmpty())
        throw UsageError(QStringLiteral("bank match --line needs --entry: the book entry the line "
                                        "stands for."));
    OpenStatement open = openStatementToReconcile(context, arguments, bankName);
    if (!open.statement)
        return Failure;
    std::vector<bank::EntryRef> entries;
    QStringList named;
    // Every name is resolved to an unmatched entry before anything is matched, so the first name
    // that cannot be resolved fails the command with no match made.
    for (const QString& name : entryNames) {
        const bank::NamedEntry entry =
            bank::unmatchedEntryNamed(open.db(), open.held().account, name);
        if (entry.problem)
            return tellProblem(context, *entry.problem);
        entries.push_back(*entry.ref);
        named << bank::entryText(open.db(), *entry.ref);
    }
    // All the named entries go to matchLine together, so one statement line can stand for several
    // book entries.
    if (const std::optional<core::Problem> problem =
            bank::matchLine(open.db(), *open.held().lock, *open.statement, seq, entries))
        return tellProblem(context, *problem);
    context.out << "Statement " << *open.statement << ": matched line " << seq << " to "
                << named.join(QStringLiteral(", ")) << ".\n";
    tellBalances(context, open.opened.books, *open.statement);
    return Success;
}

// Takes the matches off line N of the first unfinished statement.
int unmatchOne(Context& context, QStringList& arguments, const QString& bankName)
{
    // --line is required here, so a missing option is a usage error before any books are opened.
    const int seq = lineNumber(takeOption(arguments, "--line", true, Bank));
    OpenStatement open = openStatementToReconcile(context, arguments, bankName);
    if (!open.statement)
        return Failure;
    if (const std::optional<core::Problem> problem =
            bank::unmatchLine(open.db(), *open.held().lock, *open.statement, seq))
        return tellProblem(context, *problem);
    context.out << "Statement " << *open.statement << ": line " << seq
                << " is no longer matched.\n";
    tellBalances(context, open.opened.books, *open.statement);
    return Success;
}

int finishFirst(Context& context, QStringList& arguments, const QString& bankName)
{
    OpenStatement open = openStatementToReconcile(context, arguments, bankName);
    if (!open.statement)
        return Failure;
    // The statement is finished as of today's date, by the user taken from the environment.
    if (const std::optional<core::Problem> problem = bank::finishStatement(
            open.db(), *open.held().lock, *open.statement, QDate::currentDate(), userName()))
        return tellProblem(context, *problem);
    context.out << "Finished statement " << *open.statement << " of "
                << open.held().account.bankName << ".\n";
    return Success;
}

int makeVoucher(Context& context, QStringList& arguments, const QString& bankName)
{
    // This command checks its own leftover options because it opens the books before locking, in
    // order to look up the account.
    const int seq = lineNumber(takeOption(arguments, "--line", true, Bank));
    const QString accountText = takeOption(arguments, "--account", false, Bank);
    if (!arguments.isEmpty())
        throw UsageError(u"Unknown option " + arguments.first());
    OpenBooks books = openBooks(context, {});
    std::optional<int> account;
    if (!accountText.isEmpty()) {
        // The account is looked up by number before the bank is locked, so an unknown account
        // fails without waiting for the lock. Without --account, voucherFromLine receives none and
        // the choice is left to it.
        const std::optional<gl::GLAccountRow> row = gl::accountByNumber(*books.db, accountText);
        if (!row) {
            context.err << "GL Account '" << accountText << "' not found\n";
            return Failure;
        }
        account = row->glAccountID;
    }
    const std::optional<HeldBank> held = lockedBank(context, books, bankName);
    if (!held)
        return Failure;
    const std::optional<qint64> statement = statementToReconcile(context, books, *held);
    if (!statement)
        return Failure;
    // When no company record is stored, a default Company is used.
    const bank::LineVoucher made = bank::voucherFromLine(
        *books.db, *held->lock, company::readCompany(*books.db).value_or(company::Company{}),
        *statement, seq, account, QLocale::system());
    if (made.problem)
        return tellProblem(context, *made.problem);
    context.out << bank::messages::voucherMade(made.jvNumber, seq).replace(u'\r', u'\n') << '\n';
    return Success;
}

int reopenLast(Context& context, QStringList& arguments, const QString& bankName)
{
    LockedBooks opened = openLockedBank(context, arguments, bankName);
    OpenBooks& books = opened.books;
    const std::optional<HeldBank>& held = opened.held;
    if (!held)
        return Failure;
    std::optional<qint64> lastFinished;
    // The last finished statement is the last one marked finished in the order bankStatements
    // returns. Finished, finished, unfinished picks the second.
    for (const bank::StoredStatement& statement :
         bank::bankStatements(*books.db, held->account.bankID)) {
        if (statement.finished)
            lastFinished = statement.bankStmtID;
    }
    if (!lastFinished) {
        context.err << bank::messages::NothingToReopen << '\n';
        return Failure;
    }
    if (const std::optional<core::Problem> problem =
            bank::reopenStatement(*books.db, *held->lock, *lastFinished))
        return tellProblem(context, *problem);
    context.out << "Reopened statement " << *lastFinished << " of " << held->account.bankName
                << ".\n";
    return Success;
}

// The bank's CSV column layout: printed as its settings, or changed by --set key=value (in turn,
// over the saved layout or else the usual one) and saved once it can read a file.
int csvLayout(Context& context, QStringList& arguments, const QString& bankName)
{
    // Without --set only the layout is read and the bank is not locked; with --set the lock is
    // taken before the saved layout is read and changed.
    const QStringList settings = takeEvery(arguments, "--set");
    if (!arguments.isEmpty())
        throw UsageError(u"Unknown option " + arguments.first());
    OpenBooks books = openBooks(context, {});
    if (settings.isEmpty()) {
        const std::optional<bank::BankAccount> account = bank::bankNamed(*books.db, bankName);
        if (!account) {
            context.err << "Bank '" << bankName << "' not found\n";
            return Failure;
        }
        const std::optional<bank::CsvLayout> layout =
            bank::readCsvLayout(*books.db, account->bankID);
        if (!layout) {
            context.err << bank::messages::NoCsvLayout << '\n';
            return Failure;
        }
        context.out << bank::layoutSettings(*layout).join(u'\n') << '\n';
        return Success;
    }
    const std::optional<HeldBank> held = lockedBank(context, books, bankName);
    if (!held)
        return Failure;
    bank::CsvLayout layout =
        bank::readCsvLayout(*books.db, held->account.bankID).value_or(bank::CsvLayout{});
    // Settings are applied in the order given, over the saved layout or else a default CsvLayout;
    // a refused setting throws before anything is saved.
    for (const QString& setting : settings) {
        if (const std::optional<QString> refused = bank::applyLayoutSetting(layout, setting))
            throw UsageError(*refused);
    }
    // Completeness is checked only after every setting has been applied, so the settings in
    // between may leave the layout incomplete; a layout that still has a fault is not saved.
    if (const std::optional<QString> fault = bank::layoutFault(layout)) {
        context.err << *fault << '\n';
        return Failure;
    }
    bank::saveCsvLayout(*books.db, held->account.bankID, layout);
    context.out << "Saved the CSV column layout of " << held->account.bankName << ":\n"
                << bank::layoutSettings(layout).join(u'\n') << '\n';
    return Success;
}

} // namespace

int commandBank(Context& context)
{
    using Run = std::function<int(Context&, QStringList&, const QString&)>;
    // Built once per process; the first argument must name a subcommand exactly.
    static const std::map<QString, Run> runs = {
        {QStringLiteral("import"), importFile},  {QStringLiteral("match"), matchStatements},
        {QStringLiteral("finish"), finishFirst}, {QStringLiteral("voucher"), makeVoucher},
        {QStringLiteral("reopen"), reopenLast},  {QStringLiteral("unmatch"), unmatchOne},
        {QStringLiteral("layout"), csvLayout},
    };
    QStringList arguments = context.arguments;
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("bank needs what to do: import, match or finish."));
    // takeFirst removes the subcommand from the working copy, so the error message reads it back
    // from context.arguments.
    const auto run = runs.find(arguments.takeFirst());
    if (run == runs.end())
        throw UsageError(u"bank cannot " + context.arguments.first() + u'.');
    // --bank is required for every subcommand and is taken out before dispatch, so each subcommand
    // sees only its own options.
    const QString bankName = takeOption(arguments, "--bank", true, Bank);
    return run->second(context, arguments, bankName);
}

} // namespace cli
