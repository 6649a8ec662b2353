/*
 * Builds the printable reconciliation of one bank statement as a list report with six columns.
 * buildBankReconciliationReport picks the statement, writes two title lines (the statement and its
 * balances from reconciliationOf), then adds rows in three sections. The sections are every
 * statement line with its matched entries, then the unmatched lines again, then book entries dated
 * up to the statement date that no statement up to this one has matched. Names of matched entries
 * come from the bank's book entries already loaded, falling back to a database lookup for
 * references outside them.
 */
#include "TrptBankReconciliation.h"

#include "BankStatements.h"
#include "BookEntries.h"
#include "Reconciliation.h"

#include <map>
#include <set>

namespace bank {

namespace {

const QString StatementSection = QStringLiteral("Statement");
const QString UnmatchedSection = QStringLiteral("Not in the books");
const QString OutstandingSection = QStringLiteral("Outstanding");

// Unlike the window's version, the counterparty is always appended after " - " when present, even
// if the text already names it.
QString lineDescription(const StoredLine& line)
{
    QString text = line.lineText.simplified();
    if (!line.counterparty.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" - ")) + line.counterparty;
    return text;
}

// Entries that a statement up to this one (by date, then number) holds.
std::set<EntryRef> matchedUpTo(store::Database& db, const StoredStatement& statement)
{
    // Collects across all of the bank's statements up to and including this one, so that an entry
    // cleared on an earlier statement does not count as outstanding here.
    std::set<EntryRef> matched;
    for (const StoredStatement& each : bankStatements(db, statement.bankID)) {
        for (const StatementMatch& match : statementMatches(db, each.bankStmtID))
            matched.insert(match.entry);
        // Stops after the given statement, so matches on later statements are left out; this
        // depends on bankStatements returning the statements in the order the comment above gives.
        if (each.bankStmtID == statement.bankStmtID)
            break;
    }
    return matched;
}

} // namespace

TrptBankReconciliation::TrptBankReconciliation(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Bank Reconciliation"), pageSetup)
{
    using reports::ColumnKind;
    addColumn(QStringLiteral("Section"), QStringLiteral("Section"), 90);
    addColumn(QStringLiteral("Date"), QStringLiteral("Date"), 60, ColumnKind::Date);
    // The description column gets the width left over once the other five columns (90, 60, 70, 120
    // and 80) are placed.
    addColumn(QStringLiteral("Description"), QStringLiteral("Description"),
              widthBeside({90, 60, 70, 120, 80}), ColumnKind::Memo);
    addColumn(QStringLiteral("Reference"), QStringLiteral("Reference"), 70);
    // A deposit of several payments names each of them: the column wraps rather than cutting.
    addColumn(QStringLiteral("Matched to"), QStringLiteral("MatchedTo"), 120, ColumnKind::Memo);
    addColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), 80, ColumnKind::Money);
}

void TrptBankReconciliation::addRow(const QString& section, const QDate& date,
                                    const QString& description, const QString& reference,
                                    const QString& matchedTo, core::Money amount)
{
    // The values must follow the order of the columns added in the constructor.
    data().appendRow({section, date, description, reference, matchedTo, amount});
}

std::unique_ptr<TrptBankReconciliation>
buildBankReconciliationReport(store::Database& db, const BankReconciliationOptions& options)
{
    auto report = std::make_unique<TrptBankReconciliation>(options.pageSetup);
    report->locale = options.locale;
    const std::optional<BankAccount> bank = bankById(db, options.bankID);
    std::optional<StoredStatement> statement;
    if (bank) {
        // The last statement that passes the test is kept: with no bankStmtID that is the last one
        // listed, and with an ID it is that statement alone if the bank has it.
        for (const StoredStatement& each : bankStatements(db, bank->bankID)) {
            if (!options.bankStmtID || each.bankStmtID == *options.bankStmtID)
                statement = each;
        }
    }
    // An unknown bank, or a statement ID that is not one of this bank's, yields a report with only
    // a title line.
    if (!bank || !statement) {
        report->addTitleLine(bank ? bank->bankName + QStringLiteral(": no statement")
                                  : QStringLiteral("No bank"));
        return report;
    }
    const ReconciliationState state = reconciliationOf(db, statement->bankStmtID);
    report->addTitleLine(
        QStringLiteral("%1, statement %2 of %3%4")
            .arg(bank->bankName)
            .arg(statement->bankStmtID)
            .arg(options.locale.toString(statement->stmtDate, QLocale::ShortFormat),
                 statement->finished ? QStringLiteral(", finished %1 by %2")
                                           .arg(options.locale.toString(statement->finishDate,
                                                                        QLocale::ShortFormat),
                                                statement->finishedBy)
                                     : QStringLiteral(", not finished")));
    const auto amount = [&](core::Money money) {
        return money.toDisplayText(options.locale);
    };
    report->addTitleLine(QStringLiteral("Opening balance %1, closing balance %2, cleared balance "
                                        "%3, difference %4")
                             .arg(amount(state.openingBal), amount(state.closingBal),
                                  amount(state.cleared), amount(state.difference)));

    // Kept in date order for the outstanding section, and copied into a map by reference so that
    // matched entries can be named quickly.
    const std::vector<BookEntry> byDate = everyBookEntry(db, *bank);
    std::map<EntryRef, BookEntry> entries;
    for (const BookEntry& entry : byDate)
        entries.emplace(entry.ref, entry);
    // A multimap, because one line can be matched to several entries, such as a deposit of several
    // payments.
    std::multimap<int, EntryRef> matchesByLine;
    for (const StatementMatch& match : statementMatches(db, statement->bankStmtID))
        matchesByLine.emplace(match.seq, match.entry);
    const auto entryName = [&](const EntryRef& ref) {
        const auto found = entries.find(ref);
        // Entries outside everyBookEntry are named through the database by their reference.
        return found != entries.end() ? entryText(found->second) : entryText(db, ref);
    };

    std::vector<const StoredLine*> unmatched;
    const std::vector<StoredLine> lines = statementLines(db, statement->bankStmtID);
    for (const StoredLine& line : lines) {
        QStringList matched;
        const auto [first, last] = matchesByLine.equal_range(line.seq);
        for (auto it = first; it != last; ++it)
            matched << entryName(it->second);
        // A line with no match is listed once in the statement section and again under "Not in the
        // books".
        if (matched.isEmpty())
            unmatched.push_back(&line);
        report->addRow(StatementSection, line.lineDate, lineDescription(line), line.reference,
                       matched.join(QStringLiteral(", ")), line.amount);
    }
    for (const StoredLine* line : unmatched)
        report->addRow(UnmatchedSection, line->lineDate, lineDescription(*line), line->reference,
                       QString(), line->amount);
    // Only statements up to this one count, so reprinting an older statement shows what was
    // outstanding at that time.
    const std::set<EntryRef> matched = matchedUpTo(db, *statement);
    for (const BookEntry& entry : byDate) {
        // An entry dated after the statement date is left out even if it is unmatched; an entry
        // dated on that date is included.
        if (matched.contains(entry.ref) || entry.date > statement->stmtDate)
            continue;
        report->addRow(OutstandingSection, entry.date, entry.party, entry.number, entryText(entry),
                       entry.amount);
    }
    return report;
}

} // namespace bank
