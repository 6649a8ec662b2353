/*
 * Reads and writes journal vouchers as values. Header rows of JV are selected with one shared
 * column list and turned into JVHeader values by column position. Distribution lines are read in
 * Seq order from JVDet, or from any table of the same Seq, GLAccountID, GLAmount shape. Writers
 * bind values onto insert statements: callers writing many documents prepare one with
 * jvHeaderInsert or distributionInsert and pass it to writeJVHeader or writeDistribution, while
 * insertJVHeader and insertJVLines prepare a fresh statement per call. No function here begins or
 * commits a transaction.
 */
#include "JVRecords.h"

#include "Database.h"
#include "Query.h"

namespace gl {

// The column order is shared by headerFromRow (indexes 0 to 16) and writeJVHeader (positions 1 to
// 17); a new column means changing all three and the seventeen placeholders of JVHeaderInsert
// together.
const QString JVHeaderColumns = QStringLiteral(
    "JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, TransDescription, VendorID, "
    "APInvoiceID, ChequeID, CustomerID, ARInvoiceID, PaymentID, JVAmount, Posted, AutoReverse");

namespace {

// Built once: a posting run writes a header and its lines per document, and the statement cache
// is looked up by this text.
const QString JVHeaderInsert = u"INSERT INTO JV (" + JVHeaderColumns +
                               u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const QString JVLinesInsert =
    QStringLiteral("INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)");

// For JVDet this returns the one prebuilt text, so its statement is found in the cache under the
// same key; for any other table the text is built anew on each call, with the table and key names
// placed into it unquoted.
QString distributionInsertSql(const DistributionTable& table)
{
    if (table.table == JVDetTable.table && table.keyColumn == JVDetTable.keyColumn)
        return JVLinesInsert;
    return u"INSERT INTO " + table.table + u" (" + table.keyColumn +
           u", Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)";
}

// A NULL column becomes nullopt rather than 0, so an absent vendor or document stays distinct from
// an ID of 0.
std::optional<qint64> optionalInteger(const store::Query& read, int column)
{
    if (read.isNull(column))
        return std::nullopt;
    return read.integer(column);
}

// The inverse of optionalInteger: nullopt is written as SQL NULL.
void bindOptional(store::Query& query, int index, std::optional<qint64> value)
{
    if (value)
        query.bindInteger(index, *value);
    else
        query.bindNull(index);
}

} // namespace

void writeDistribution(store::Query& insert, qint64 key, const std::vector<JVLine>& lines)
{
    // The key stays bound from line to line: a finished statement is reset, its values kept.
    insert.bindInteger(1, key);
    // Positions 2 to 4 are rebound and the statement run once per line; an empty vector inserts
    // nothing. Seq is written as given, so a line still at 0 is stored with Seq 0.
    for (const JVLine& line : lines) {
        insert.bindInteger(2, line.seq).bindInteger(3, line.glAccountID);
        insert.bindMoney(4, line.glAmount);
        insert.exec();
    }
}

// A zero amount falls into credits but changes neither total. Example: lines +100, -60, -40 give
// debits 100 and credits -100; their sum of 0 is what makes the voucher balance.
JVTotals totalsOf(const std::vector<JVLine>& lines)
{
    JVTotals totals;
    for (const JVLine& line : lines) {
        if (line.glAmount > core::Money())
            totals.debits += line.glAmount;
        else
            totals.credits += line.glAmount;
    }
    return totals;
}

// Reads by column index in JVHeaderColumns order; columns 8 to 13 may be NULL and become nullopt.
JVHeader headerFromRow(const store::Query& read)
{
    JVHeader header;
    header.jvid = read.integer(0);
    header.glYear = read.toInt(1);
    header.glPeriod = read.toInt(2);
    header.jvNumber = read.integer(3);
    header.source = read.text(4);
    header.transType = read.text(5);
    header.transDate = read.date(6);
    header.transDescription = read.text(7);
    header.vendorID = optionalInteger(read, 8);
    header.apInvoiceID = optionalInteger(read, 9);
    header.chequeID = optionalInteger(read, 10);
    header.customerID = optionalInteger(read, 11);
    header.arInvoiceID = optionalInteger(read, 12);
    header.paymentID = optionalInteger(read, 13);
    header.jvAmount = read.money(14);
    header.posted = read.boolean(15);
    header.autoReverse = read.boolean(16);
    return header;
}

std::vector<JVHeader> readUnpostedJVHeaders(store::Database& db)
{
    // coalesce counts a NULL Posted as unposted, the same rule countUnpostedJVs and the list
    // filter use.
    store::Query read = db.query(u"SELECT " + JVHeaderColumns +
                                 u" FROM JV WHERE coalesce(Posted, 0) = 0 ORDER BY JVID");
    std::vector<JVHeader> headers;
    while (read.next())
        headers.push_back(headerFromRow(read));
    return headers;
}

std::optional<JVHeader> readJVHeader(store::Database& db, qint64 jvid)
{
    store::Query read = db.query(u"SELECT " + JVHeaderColumns + u" FROM JV WHERE JVID = ?");
    read.bindInteger(1, jvid);
    // No row for the JVID gives nullopt.
    if (!read.next())
        return std::nullopt;
    return headerFromRow(read);
}

std::vector<JVLine> readJVLines(store::Database& db, qint64 jvid)
{
    return readDistribution(db, JVDetTable, jvid);
}

std::vector<JVLine> readDistribution(store::Database& db, const DistributionTable& table,
                                     qint64 key)
{
    store::Query read = db.query(u"SELECT Seq, GLAccountID, GLAmount FROM " + table.table +
                                 u" WHERE " + table.keyColumn + u" = ? ORDER BY Seq");
    read.bindInteger(1, key);
    std::vector<JVLine> lines;
    while (read.next())
        lines.push_back(JVLine{read.toInt(0), read.optionalInt(1), read.money(2)});
    return lines;
}

std::optional<JournalVoucher> readJournalVoucher(store::Database& db, qint64 jvid)
{
    std::optional<JVHeader> header = readJVHeader(db, jvid);
    // A missing header gives nullopt; a header with no JVDet rows gives a voucher with an empty
    // line list.
    if (!header)
        return std::nullopt;
    return JournalVoucher{*header, readJVLines(db, jvid)};
}

void writeJVHeader(store::Query& insert, const JVHeader& header)
{
    // Binds all seventeen placeholders; the JVID is taken from the header as it stands, so the
    // caller must already have assigned it.
    insert.bindInteger(1, header.jvid)
        .bindInteger(2, header.glYear)
        .bindInteger(3, header.glPeriod)
        .bindInteger(4, header.jvNumber)
        .bindText(5, header.source)
        .bindText(6, header.transType)
        .bindDate(7, header.transDate)
        .bindText(8, header.transDescription);
    bindOptional(insert, 9, header.vendorID);
    bindOptional(insert, 10, header.apInvoiceID);
    bindOptional(insert, 11, header.chequeID);
    bindOptional(insert, 12, header.customerID);
    bindOptional(insert, 13, header.arInvoiceID);
    bindOptional(insert, 14, header.paymentID);
    insert.bindMoney(15, header.jvAmount)
        .bindBool(16, header.posted)
        .bindBool(17, header.autoReverse);
    insert.exec();
}

store::Query jvHeaderInsert(store::Database& db)
{
    return db.query(JVHeaderInsert);
}

store::Query distributionInsert(store::Database& db, const DistributionTable& table)
{
    return db.query(distributionInsertSql(table));
}

void insertJVHeader(store::Database& db, const JVHeader& header)
{
    // One-off insert: the statement is prepared for this single header.
    store::Query insert = jvHeaderInsert(db);
    writeJVHeader(insert, header);
}

void insertJVLines(store::Database& db, qint64 jvid, const std::vector<JVLine>& lines)
{
    store::Query insert = distributionInsert(db, JVDetTable);
    writeDistribution(insert, jvid, lines);
}

void deleteDistribution(store::Database& db, const DistributionTable& table, qint64 key)
{
    store::Query remove =
        db.query(u"DELETE FROM " + table.table + u" WHERE " + table.keyColumn + u" = ?");
    remove.bindInteger(1, key);
    remove.exec();
}

void replaceDistribution(store::Database& db, const DistributionTable& table, qint64 key,
                         const std::vector<JVLine>& lines)
{
    // Delete first, then insert: lines removed from the list are gone and renumbered lines cannot
    // clash with stored Seq values. If an insert throws, the delete is undone only by the caller
    // rolling back its transaction.
    deleteDistribution(db, table, key);
    store::Query insert = distributionInsert(db, table);
    writeDistribution(insert, key, lines);
}

} // namespace gl
