/*
 * Edits, saves, deletes, lists and finds journal vouchers on top of the JV record functions. A
 * save runs in a fixed order: read-only check, each line's account check, numbering of new lines,
 * totalling, GL period check and balance check, and only then store::writeDocument through the
 * callbacks in voucherTables. Store errors from the period-number index or a missing line account
 * become Problems, any other is rethrown. Deletion goes through store::deleteDocument with
 * deleteRefusal deciding. Listing builds one filtered, ordered SELECT read through JVListCursor,
 * and findJournalVoucher searches an already loaded list by number and period.
 */
#include "JournalVouchers.h"

#include "AccountRules.h"
#include "AllocateJV.h"
#include "Database.h"
#include "DocumentStore.h"
#include "GLMessages.h"
#include "GLPeriodRule.h"
#include "Identifiers.h"
#include "Query.h"
#include "StoreError.h"
#include "Transaction.h"

#include <QRegularExpression>

#include <algorithm>

namespace gl {

namespace {

// The field a Problem names when it concerns the voucher's amounts as a whole or one line's
// account.
const QString LinesField = QStringLiteral("GLAmount");
const QString LineAccountField = QStringLiteral("GLAccount");

const std::vector<JVLine>& linesOf(const std::optional<JournalVoucher>& voucher)
{
    // A static empty list lets a new voucher, which has no original, be handled by reference
    // without a dangling temporary.
    static const std::vector<JVLine> none;
    return voucher ? voucher->lines : none;
}

QString outOfBalanceText(core::Money difference, const QLocale& locale)
{
    // The sign is kept apart so the magnitude is formatted alone: a difference of -25 gives
    // OutOfBalanceBy, then "-", then 25 in the locale's money text.
    const core::Money magnitude = difference < core::Money() ? -difference : difference;
    const QString sign = difference < core::Money() ? QStringLiteral("-") : QString();
    return messages::OutOfBalanceBy + sign + magnitude.toDisplayText(locale);
}

std::optional<core::Problem> checkBalance(const JVTotals& totals, const QLocale& locale)
{
    const core::Money difference = totals.debits + totals.credits;
    // Balance is checked first; only a balanced voucher can reach the second test, where zero
    // debits means no line carries a nonzero amount, including a voucher with no lines.
    if (!difference.isZero())
        return core::Problem{outOfBalanceText(difference, locale), LinesField};
    if (totals.debits.isZero())
        return core::Problem{messages::GLAmountsNotEntered, LinesField};
    return std::nullopt;
}

void updateJVHeader(store::Database& db, const JVHeader& header)
{
    // Only editable columns are written; Source, TransType, Posted and the party and document IDs
    // keep their stored values on update.
    store::Query update = db.query(
        QStringLiteral("UPDATE JV SET GLYear = ?, GLPeriod = ?, JVNumber = ?, TransDate = ?, "
                       "TransDescription = ?, JVAmount = ?, AutoReverse = ? WHERE JVID = ?"));
    update.bindInteger(1, header.glYear)
        .bindInteger(2, header.glPeriod)
        .bindInteger(3, header.jvNumber)
        .bindDate(4, header.transDate)
        .bindText(5, header.transDescription)
        .bindMoney(6, header.jvAmount)
        .bindBool(7, header.autoReverse)
        .bindInteger(8, header.jvid);
    update.exec();
}

const store::DocumentTables<JournalVoucher>& voucherTables()
{
    // Built once as a function-local static and handed to store::writeDocument and deleteDocument:
    // read, insert header, update header, replace lines, delete.
    static const store::DocumentTables<JournalVoucher> tables{
        [](store::Database& db, qint64 jvid) { return readJournalVoucher(db, jvid); },
        [](store::Database& db, JournalVoucher& voucher) {
            // insertNumbered gets the proposed JVID and calls back with the one to use; the header
            // is inserted under that id and it is stored back into voucher.header.jvid, which the
            // lines callback uses as its key.
            voucher.header.jvid = store::insertNumbered(db, store::counters::JVID,
                                                        voucher.header.jvid, [&](qint64 jvid) {
                                                            JVHeader header = voucher.header;
                                                            header.jvid = jvid;
                                                            insertJVHeader(db, header);
                                                        });
        },
        [](store::Database& db, const JournalVoucher& voucher) {
            updateJVHeader(db, voucher.header);
        },
        [](store::Database& db, const JournalVoucher& voucher) {
            replaceDistribution(db, JVDetTable, voucher.header.jvid, voucher.lines);
        },
        [](store::Database& db, qint64 jvid) {
            // Lines are deleted before the header, so no JVDet row is left referring to a removed
            // JV row.
            deleteDistribution(db, JVDetTable, jvid);
            store::Query remove = db.query(QStringLiteral("DELETE FROM JV WHERE JVID = ?"));
            remove.bindInteger(1, jvid);
            remove.exec();
        },
    };
    return tables;
}

std::optional<core::Problem> deleteRefusal(const JournalVoucher& voucher)
{
    // Source is tested first, so a posted voucher from AP or AR is reported as not GL rather than
    // as posted.
    if (voucher.header.source != SourceGL)
        return core::Problem{messages::jvSourceNotGL(voucher.header.jvNumber), QString()};
    if (voucher.header.posted)
        return core::Problem{messages::jvAlreadyPosted(voucher.header.jvNumber), QString()};
    return std::nullopt;
}

std::optional<core::Problem> problemOfStoreError(const store::StoreError& error)
{
    // Only these two errors become Problems; anything else returns nullopt and saveJournalVoucher
    // rethrows it.
    if (error.kind() == store::StoreError::Kind::KeyViolation &&
        error.indexName() == u"PeriodJVNumber")
        return core::Problem{messages::JVNumberExists, QStringLiteral("JVNumber")};
    if (error.kind() == store::StoreError::Kind::MasterMissing && error.table() == u"JVDet")
        return core::Problem{messages::GLAccountDoesNotExist, LineAccountField};
    return std::nullopt;
}

QString orderBy(JVOrder order)
{
    // JVNumber breaks ties; DateDescending still orders numbers ascending within a date. A value
    // outside the cases gives an empty string and so no ORDER BY.
    switch (order) {
    case JVOrder::PeriodDescending:
        return QStringLiteral("ORDER BY GLYear DESC, GLPeriod DESC, JVNumber DESC");
    case JVOrder::PeriodAscending:
        return QStringLiteral("ORDER BY GLYear, GLPeriod, JVNumber");
    case JVOrder::DateAscending:
        return QStringLiteral("ORDER BY TransDate, JVNumber");
    case JVOrder::DateDescending:
        return QStringLiteral("ORDER BY TransDate DESC, JVNumber");
    case JVOrder::Number:
        return QStringLiteral("ORDER BY JVNumber");
    case JVOrder::Amount:
        return QStringLiteral("ORDER BY JVAmount DESC, TransDate");
    }
    return {};
}

QString partyText(store::Database& db, const char* sql, std::optional<qint64> id)
{
    if (!id)
        return {};
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bindInteger(1, *id);
    if (!read.next())
        return {};
    // With an id and a found row the result is " for Name (No)"; no id or no row gives empty text
    // and the description is shown alone.
    return u" for " + read.text(0) + u" (" + read.text(1) + u')';
}

// "3/1998" or "03/1998"; anything else is no period.
std::optional<core::GLPeriod> parsePeriod(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Group 1 is the period and group 2 the year, and GLPeriod takes year first: "3/1998" becomes
    // {1998, 3}. The range is not checked, so "13/1998" yields period 13.
    return core::GLPeriod{match.captured(2).toInt(), match.captured(1).toInt()};
}

} // namespace

JournalVoucher newJournalVoucher(store::Database& db, const company::Company& company,
                                 const QDate& today)
{
    // AllocateJV supplies both the JVID and the voucher number; nothing is written for the voucher
    // here, the period comes from the company default for today.
    const JVNumbers numbers = AllocateJV(db);
    JournalVoucher voucher;
    JVHeader& header = voucher.header;
    header.jvid = numbers.jvid;
    header.jvNumber = numbers.jvNumber;
    header.transDate = today;
    header.autoReverse = false;
    header.posted = false;
    header.source = SourceGL;
    header.transType = TransTypeJV;
    const core::GLPeriod period = company::defaultPeriod(company, today);
    header.glYear = period.year;
    header.glPeriod = period.period;
    return voucher;
}

bool isReadOnly(const JVHeader& header)
{
    return header.posted || header.source != SourceGL;
}

bool canUnpost(const JVHeader& header, const company::Company& company)
{
    // Posted GL vouchers only, and only in the company's fiscal year or later.
    return header.posted && header.source == SourceGL && header.glYear >= company.fiscalYear;
}

bool lineAccountNewOrChanged(const JVLine& line, const std::vector<JVLine>& originalLines)
{
    // Lines pair with originals by Seq: Seq 0, or a Seq not among the originals, counts as new.
    if (line.seq == 0)
        return true;
    for (const JVLine& before : originalLines) {
        if (before.seq == line.seq)
            return before.glAccountID != line.glAccountID;
    }
    return true;
}

void numberLines(std::vector<JVLine>& lines, const std::vector<JVLine>& originalLines)
{
    // Numbering continues above the highest Seq in both old and new lines, so a deleted line's
    // number is not reused: originals 1, 2, 3, edited keeping 1 and 3 and adding two lines, gives
    // the new ones 4 and 5.
    int highest = 0;
    for (const JVLine& line : originalLines)
        highest = std::max(highest, line.seq);
    for (const JVLine& line : lines)
        highest = std::max(highest, line.seq);
    for (JVLine& line : lines) {
        if (line.seq == 0)
            line.seq = ++highest;
    }
}

std::optional<JVLineProblem> checkJVLines(store::Database& db, const std::vector<JVLine>& lines,
                                          const std::vector<JVLine>& originalLines)
{
    // Stops at the first failing line and reports its index in `lines`.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto problem =
                checkJVLine(db, lines[i], lineAccountNewOrChanged(lines[i], originalLines)))
            return JVLineProblem{*problem, static_cast<int>(i)};
    }
    return std::nullopt;
}

std::optional<core::Problem> checkJVLine(store::Database& db, const JVLine& line,
                                         bool accountNewOrChanged)
{
    if (!line.glAccountID)
        return core::Problem{messages::LineAccountRequired, LineAccountField};
    const std::optional<GLAccountRow> account = accountById(db, *line.glAccountID);
    if (!account)
        return core::Problem{messages::LineAccountNotFound, LineAccountField};
    // A suspended account is refused only on a new or changed line, so a voucher whose stored
    // lines use an account suspended since can still be saved.
    if (accountNewOrChanged && account->suspended)
        return core::Problem{messages::AccountSuspended, LineAccountField};
    return std::nullopt;
}

JVSave saveJournalVoucher(store::Database& db, const company::Company& company,
                          const JournalVoucher& edited,
                          const std::optional<JournalVoucher>& original, const QLocale& locale,
                          const core::AcceptedWarnings& accepted)
{
    JVSave result;
    // Both the stored and the edited header must be editable, so changing Source or Posted in the
    // edit cannot unlock a read-only voucher.
    if ((original && isReadOnly(original->header)) || isReadOnly(edited.header)) {
        result.problem = core::Problem{messages::JVReadOnly, QString()};
        return result;
    }
    // Runs before numberLines, because lineAccountNewOrChanged relies on new lines still having
    // Seq 0.
    if (auto lineProblem = checkJVLines(db, edited.lines, linesOf(original))) {
        result.problem = lineProblem->problem;
        result.line = lineProblem->line;
        return result;
    }
    JournalVoucher voucher = edited;
    numberLines(voucher.lines, linesOf(original));
    const JVTotals totals = totalsOf(voucher.lines);
    // The voucher amount is the debit total: lines +100, -60, -40 give 100.
    voucher.header.jvAmount = totals.debits;

    const company::PeriodCheck period =
        company::checkGLPeriod(company, voucher.header.glYear, voucher.header.glPeriod,
                               company::PeriodEntry::Document, accepted);
    // A failed period check returns both its problem and its warning unchanged; `accepted` is what
    // the check weighs warnings against.
    if (!period.passed()) {
        result.problem = period.problem;
        result.warning = period.warning;
        return result;
    }
    if (auto problem = checkBalance(totals, locale)) {
        result.problem = problem;
        return result;
    }
    // Only StoreError is caught; errors problemOfStoreError recognises are returned as Problems,
    // the rest rethrown. result.saved is the voucher as numbered and totalled here.
    try {
        store::writeDocument(db, voucherTables(), voucher.header.jvid, voucher, original);
    } catch (const store::StoreError& error) {
        result.problem = problemOfStoreError(error);
        if (!result.problem)
            throw;
        return result;
    }
    result.saved = voucher;
    return result;
}

std::optional<core::Problem> deleteJournalVoucher(store::Database& db, qint64 jvid)
{
    // deleteRefusal decides whether the voucher may go, so only unposted GL vouchers are removed.
    return store::deleteDocument<JournalVoucher>(db, voucherTables(), jvid, deleteRefusal);
}

namespace {

store::Query listQuery(store::Database& db, const JVListQuery& query)
{
    // One query for every row: reading each header again by its key cost nine tenths of a
    // long list's time.
    QString sql = u"SELECT " + JVHeaderColumns + u" FROM JV WHERE 1 = 1";
    if (query.posted == PostedFilter::Yes)
        sql += u" AND Posted = 1";
    else if (query.posted == PostedFilter::No)
        sql += u" AND coalesce(Posted, 0) = 0";
    if (!query.source.isEmpty())
        sql += u" AND Source = ?";
    sql += u' ' + orderBy(query.order);
    store::Query read = db.query(sql);
    // The source is the only bound value, so when present it is always position 1.
    if (!query.source.isEmpty())
        read.bindText(1, query.source);
    return read;
}

} // namespace

std::vector<JVHeader> listJournalVouchers(store::Database& db, const JVListQuery& query)
{
    // One header is overwritten by each row and copied into the result.
    JVListCursor cursor(db, query);
    std::vector<JVHeader> rows;
    JVHeader header;
    while (cursor.next(header))
        rows.push_back(header);
    return rows;
}

JVListCursor::JVListCursor(store::Database& db, const JVListQuery& query)
    : m_read(listQuery(db, query))
{}

bool JVListCursor::next(JVHeader& header)
{
    if (!m_read.next())
        return false;
    header = headerFromRow(m_read);
    return true;
}

int countUnpostedJVs(store::Database& db)
{
    store::Query read =
        db.query(QStringLiteral("SELECT count(*) FROM JV WHERE coalesce(Posted, 0) = 0"));
    // No result row gives 0.
    return read.next() ? read.toInt(0) : 0;
}

QString periodText(const JVHeader& header)
{
    // Negative values take the QString path because the digit loop below writes only non-negative
    // numbers.
    if (header.glPeriod < 0 || header.glYear < 0)
        return QString::number(header.glPeriod) + u'/' + QString::number(header.glYear);
    // Written into one buffer: the list and its report show this on every row.
    char buffer[24];
    // 24 bytes holds two ints of at most ten digits and the slash. Digits are written backwards
    // from the end: year 1998, then '/', then period 3 gives "3/1998".
    char* const end = buffer + sizeof buffer;
    char* at = end;
    const auto write = [&at](int value) {
        // do-while writes at least one digit, so 0 prints as "0".
        do {
            *--at = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
    };
    write(header.glYear);
    *--at = '/';
    write(header.glPeriod);
    return QString::fromLatin1(at, end - at);
}

QString sourceTypeText(const JVHeader& header)
{
    // Source and type joined by a space, for example "GL JV".
    return header.source + u' ' + header.transType;
}

QString displayedDescription(store::Database& db, const JVHeader& header)
{
    // AP vouchers name their vendor and AR vouchers their customer; any other source shows the
    // description alone.
    if (header.source == SourceAP)
        return header.transDescription +
               partyText(db, "SELECT VendorName, VendorNo FROM Vendor WHERE VendorID = ?",
                         header.vendorID);
    if (header.source == SourceAR)
        return header.transDescription +
               partyText(db, "SELECT CustomerName, CustomerNo FROM Customer WHERE CustomerID = ?",
                         header.customerID);
    return header.transDescription;
}

JVFind findJournalVoucher(const std::vector<JVHeader>& rows, const QString& numberText,
                          const QString& periodInput)
{
    const QString number = numberText.trimmed();
    const std::optional<core::GLPeriod> period = parsePeriod(periodInput);
    const QString shownPeriod = periodInput.trimmed();
    // Neither a number nor a readable period gives an empty result with no row and no Problem.
    if (number.isEmpty() && !period)
        return {};
    bool numberIsValid = false;
    const qint64 wanted = number.toLongLong(&numberIsValid);
    for (size_t i = 0; i < rows.size(); ++i) {
        const JVHeader& row = rows[i];
        const bool periodMatches = !period || row.period() == *period;
        // A number that does not parse never matches, so the search falls through to a not-found
        // Problem.
        const bool numberMatches = number.isEmpty() || (numberIsValid && row.jvNumber == wanted);
        if (periodMatches && numberMatches)
            return {i, std::nullopt};
    }
    // The message reflects what was asked: number and period, period only, or number only; the
    // period is shown as typed, trimmed.
    if (!number.isEmpty() && period)
        return {std::nullopt, core::Problem{messages::jvNotFoundInPeriod(number, shownPeriod),
                                            QStringLiteral("JVNumber")}};
    if (period)
        return {std::nullopt,
                core::Problem{messages::noJVsInPeriod(shownPeriod), QStringLiteral("Period")}};
    return {std::nullopt, core::Problem{messages::jvNotFound(number), QStringLiteral("JVNumber")}};
}

} // namespace gl
