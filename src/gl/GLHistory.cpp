/*
 * Lists GLHist rows joined to their accounts, filtered by optional account, account type, year and
 * period, in a chosen order. listGLHistory reads everything at once. readGLHistoryPage reads one
 * page: it keeps the sort-key values of the page's last row, and the next call asks only for rows
 * after them. sortKeys drives both the ORDER BY and that after condition, and each SortKey column
 * indexes filteredSql's SELECT, so these must change together. It also leads a row back to its
 * source document or journal voucher.
 */
#include "GLHistory.h"

#include "Database.h"
#include "GLPeriod.h"
#include "Query.h"
#include "Schema.h"

namespace gl {

namespace {

// A key of a list order: its expression, the column of the list's statement that holds it, and
// its direction. SQLite puts NULL first going up and last going down.
struct SortKey {
    QString expression;
    // This is the index in filteredSql's SELECT from which a page end reads this key's value; for
    // example, 14 is G.GLAccount.
    int column;
    bool descending = false;
};

// Every order ends with GLHistID, so no two rows share all their keys, and the next page starts
// exactly after the last row shown.
std::vector<SortKey> sortKeys(HistoryOrder order)
{
    const SortKey id{QStringLiteral("H.GLHistID"), 0};
    const SortKey year{QStringLiteral("H.GLYear"), 2};
    const SortKey period{QStringLiteral("H.GLPeriod"), 3};
    const SortKey source{QStringLiteral("H.Source"), 4};
    const SortKey type{QStringLiteral("H.TransType"), 5};
    const SortKey jv{QStringLiteral("H.JVNumber"), 6};
    const SortKey date{QStringLiteral("H.TransDate"), 7};
    const SortKey account{QStringLiteral("G.GLAccount"), 14};
    const auto down = [](SortKey key) {
        key.descending = true;
        return key;
    };
    switch (order) {
    case HistoryOrder::AccountNo:
        return {account, year, period, source, type, jv, id};
    // The collation is part of the expression, so the after condition compares names the same way
    // the ORDER BY sorts them.
    case HistoryOrder::Name:
        return {{u"G.AccountName COLLATE " + QString::fromLatin1(store::NoCaseCollation), 15},
                account,
                year,
                period,
                source,
                type,
                jv,
                id};
    case HistoryOrder::JVNo:
        return {jv, year, period, id};
    case HistoryOrder::Amount:
        return {down({QStringLiteral("H.Amount"), 8}), year, period, jv, account, id};
    case HistoryOrder::DateAscending:
        return {date, year, period, jv, id};
    case HistoryOrder::DateDescending:
        return {down(date), year, period, jv, id};
    // PeriodDateJV, like any value not listed, takes the order below: newest first by year,
    // period, date, JV number and identifier.
    case HistoryOrder::PeriodDateJV:
        break;
    }
    return {down(year), down(period), down(date), down(jv), down(id)};
}

QString orderLine(HistoryOrder order)
{
    QStringList keys;
    for (const SortKey& key : sortKeys(order))
        keys << (key.descending ? key.expression + u" DESC" : key.expression);
    return u"ORDER BY " + keys.join(QStringLiteral(", "));
}

// The rows after `after` in the order: on the first key that differs from the last row's, this
// row comes later. Written out per key so that it means the same where a key is NULL and the
// keys go different ways, and so that the sorter only ever holds one page.
struct AfterCondition {
    QString sql;
    std::vector<QVariant> values; // to bind, in order
};

AfterCondition afterCondition(const std::vector<SortKey>& keys, const std::vector<QVariant>& after)
{
    AfterCondition condition;
    QStringList alternatives;
    QStringList equalSoFar;
    std::vector<QVariant> equalValues;
    // Example: ascending keys JVNumber, GLYear, GLHistID after (5, 24, 100) give (JV > ?) OR (JV =
    // ? AND year > ?) OR (JV = ? AND year = ? AND id > ?). The bound values are 5; 5, 24; 5, 24,
    // 100. The loop stops at the shorter of the keys and the values.
    for (size_t i = 0; i < keys.size() && i < after.size(); ++i) {
        const SortKey& key = keys[i];
        const bool isNull = after[i].isNull();
        QString later;
        std::vector<QVariant> laterValues = equalValues;
        // Going up, NULL sorts first, so any non-null value is later. Going down, NULL sorts last,
        // so nothing is later on this key. A non-null value going down is followed by smaller
        // values and by NULLs.
        if (isNull) {
            later = key.descending ? QStringLiteral("(1 = 0)")
                                   : QString(key.expression + u" IS NOT NULL");
        } else {
            later =
                key.descending
                    ? QString(u"(" + key.expression + u" < ? OR " + key.expression + u" IS NULL)")
                    : QString(key.expression + u" > ?");
            laterValues.push_back(after[i]);
        }
        QStringList parts = equalSoFar;
        parts << later;
        alternatives << u"(" + parts.join(QStringLiteral(" AND ")) + u")";
        condition.values.insert(condition.values.end(), laterValues.begin(), laterValues.end());
        // Equality with NULL is written as IS NULL with no bound value, since = NULL matches
        // nothing.
        if (isNull) {
            equalSoFar << key.expression + u" IS NULL";
        } else {
            equalSoFar << key.expression + u" = ?";
            equalValues.push_back(after[i]);
        }
    }
    condition.sql = u"(" + alternatives.join(QStringLiteral(" OR ")) + u")";
    return condition;
}

// Returns the number of parameters bound.
int bindFilters(store::Query& read, const HistoryListQuery& query)
{
    // The values are bound in the order filteredSql appends its clauses: account, type, year,
    // period.
    int parameter = 0;
    for (const std::optional<int>& value :
         {query.glAccountID, query.accountType, query.glYear, query.glPeriod}) {
        if (value)
            read.bindInteger(++parameter, *value);
    }
    return parameter;
}

// The indexes follow filteredSql's SELECT. JVNumber stays unset when the column is NULL.
GLHistoryRow rowAt(const store::Query& read)
{
    GLHistoryRow row;
    row.glHistID = read.integer(0);
    row.glAccountID = read.toInt(1);
    row.glYear = read.toInt(2);
    row.glPeriod = read.toInt(3);
    row.source = read.text(4);
    row.transType = read.text(5);
    if (!read.isNull(6))
        row.jvNumber = read.integer(6);
    row.transDate = read.date(7);
    row.amount = read.money(8);
    row.transDescription = read.text(9);
    row.apInvoiceID = read.optionalInteger(10);
    row.chequeID = read.optionalInteger(11);
    row.arInvoiceID = read.optionalInteger(12);
    row.paymentID = read.optionalInteger(13);
    row.glAccount = read.text(14);
    row.accountName = read.text(15);
    row.accountType = read.toInt(16);
    return row;
}

std::vector<GLHistoryRow> readRows(store::Query& read)
{
    std::vector<GLHistoryRow> rows;
    while (read.next())
        rows.push_back(rowAt(read));
    return rows;
}

} // namespace

namespace {

// WHERE (1 = 1) lets each filter, and later the after condition, be appended with AND.
QString filteredSql(const HistoryListQuery& query)
{
    QString sql = QStringLiteral(
        "SELECT H.GLHistID, H.GLAccountID, H.GLYear, H.GLPeriod, H.Source, H.TransType, "
        "H.JVNumber, H.TransDate, H.Amount, H.TransDescription, H.APInvoiceID, H.ChequeID, "
        "H.ARInvoiceID, H.PaymentID, G.GLAccount, G.AccountName, G.AccountType "
        "FROM GLHist H INNER JOIN GLAccnt G ON H.GLAccountID = G.GLAccountID WHERE (1 = 1)");
    if (query.glAccountID)
        sql += u" AND (H.GLAccountID = ?)";
    if (query.accountType)
        sql += u" AND (G.AccountType = ?)";
    if (query.glYear)
        sql += u" AND (H.GLYear = ?)";
    if (query.glPeriod)
        sql += u" AND (H.GLPeriod = ?)";
    return sql;
}

} // namespace

QString historySql(const HistoryListQuery& query)
{
    return filteredSql(query) + u' ' + orderLine(query.order);
}

// The limit is bound last, after the filter values and the after-condition values.
HistoryPage readGLHistoryPage(store::Database& db, const HistoryListQuery& query,
                              const HistoryPageEnd& after, int limit)
{
    const std::vector<SortKey> keys = sortKeys(query.order);
    QString sql = filteredSql(query);
    AfterCondition condition;
    // An empty page end means the first page, so no after condition is added.
    if (!after.keys.empty()) {
        condition = afterCondition(keys, after.keys);
        sql += u" AND " + condition.sql;
    }
    store::Query read = db.query(sql + u' ' + orderLine(query.order) + u" LIMIT ?");
    int next = bindFilters(read, query);
    for (const QVariant& value : condition.values)
        read.bind(++next, value);
    read.bindInteger(next + 1, limit);
    HistoryPage page;
    // The end is rebuilt on every row, so it finishes holding the keys of the last row read.
    while (read.next()) {
        page.rows.push_back(rowAt(read));
        page.end.keys.clear();
        for (const SortKey& key : keys)
            page.end.keys.push_back(read.value(key.column));
    }
    // An empty page keeps the end it was given, so a later call asks from the same place again.
    if (page.rows.empty())
        page.end = after;
    return page;
}

// Uses the same filters and order as the pages, but reads every row in one go.
std::vector<GLHistoryRow> listGLHistory(store::Database& db, const HistoryListQuery& query)
{
    store::Query read = db.query(historySql(query));
    bindFilters(read, query);
    return readRows(read);
}

QString periodText(const GLHistoryRow& row)
{
    return QString::number(row.glPeriod) + u'/' + QString::number(row.glYear);
}

QString sourceTypeText(const GLHistoryRow& row)
{
    return row.source + u' ' + row.transType;
}

std::optional<qint64> voucherOfRow(store::Database& db, const GLHistoryRow& row)
{
    if (!row.jvNumber)
        return std::nullopt;
    core::GLPeriod period{row.glYear, row.glPeriod};
    // An automatic reversal is posted in the period after its voucher.
    if (row.transType == u"JVR") {
        // A period of 1 or below wraps to period 12 of the year before; for example, a JVR in 1/24
        // looks for its voucher in 12/23. When several vouchers match, the lowest JVID is taken.
        period = row.glPeriod <= 1 ? core::GLPeriod{row.glYear - 1, 12}
                                   : core::GLPeriod{row.glYear, row.glPeriod - 1};
    }
    store::Query read = db.query(QStringLiteral(
        "SELECT JVID FROM JV WHERE GLYear = ? AND GLPeriod = ? AND JVNumber = ? ORDER BY JVID"));
    read.bindInteger(1, period.year).bindInteger(2, period.period).bindInteger(3, *row.jvNumber);
    if (!read.next())
        return std::nullopt;
    return read.integer(0);
}

// Rows without a JV number have no source. AP and AR invoices, cheques and payments are matched by
// source and type to their own key, and a match whose key is empty gives nothing rather than a
// voucher. Every other row is traced to its voucher.
std::optional<SourceDocument> sourceOfRow(store::Database& db, const GLHistoryRow& row)
{
    if (!row.jvNumber)
        return std::nullopt;
    const struct {
        const char* source;
        const char* transType;
        SourceKind kind;
        std::optional<qint64> key;
    } documents[] = {
        {"AP", "Inv", SourceKind::APInvoice, row.apInvoiceID},
        {"AP", "Chq", SourceKind::APCheque, row.chequeID},
        {"AR", "Inv", SourceKind::ARInvoice, row.arInvoiceID},
        {"AR", "Pmt", SourceKind::ARPayment, row.paymentID},
    };
    for (const auto& document : documents) {
        if (row.source == QLatin1String(document.source) &&
            row.transType == QLatin1String(document.transType))
            return document.key ? std::optional<SourceDocument>({document.kind, *document.key})
                                : std::nullopt;
    }
    const std::optional<qint64> voucher = voucherOfRow(db, row);
    if (!voucher)
        return std::nullopt;
    return SourceDocument{SourceKind::Voucher, *voucher};
}

} // namespace gl
