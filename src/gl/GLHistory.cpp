#include "GLHistory.h"

#include "Database.h"
#include "GLPeriod.h"
#include "Query.h"
#include "Schema.h"

namespace gl {

namespace {

QString orderLine(HistoryOrder order)
{
    switch (order) {
    case HistoryOrder::AccountNo:
        return QStringLiteral("ORDER BY G.GLAccount, H.GLYear, H.GLPeriod, H.Source, "
                              "H.TransType, H.JVNumber, H.GLHistID");
    case HistoryOrder::Name:
        return u"ORDER BY G.AccountName COLLATE " + QString::fromLatin1(store::NoCaseCollation) +
               u", G.GLAccount, H.GLYear, H.GLPeriod, H.Source, H.TransType, H.JVNumber, "
               u"H.GLHistID";
    case HistoryOrder::JVNo:
        return QStringLiteral("ORDER BY H.JVNumber, H.GLYear, H.GLPeriod, H.GLHistID");
    case HistoryOrder::Amount:
        return QStringLiteral(
            "ORDER BY H.Amount DESC, H.GLYear, H.GLPeriod, H.JVNumber, G.GLAccount, H.GLHistID");
    case HistoryOrder::DateAscending:
        return QStringLiteral("ORDER BY H.TransDate, H.GLYear, H.GLPeriod, H.JVNumber, H.GLHistID");
    case HistoryOrder::DateDescending:
        return QStringLiteral(
            "ORDER BY H.TransDate DESC, H.GLYear, H.GLPeriod, H.JVNumber, H.GLHistID");
    case HistoryOrder::PeriodDateJV:
        break;
    }
    return QStringLiteral("ORDER BY H.GLYear DESC, H.GLPeriod DESC, H.TransDate DESC, "
                          "H.JVNumber DESC, H.GLHistID DESC");
}

// Returns the number of parameters bound.
int bindFilters(store::Query& read, const HistoryListQuery& query)
{
    int parameter = 0;
    for (const std::optional<int>& value :
         {query.glAccountID, query.accountType, query.glYear, query.glPeriod}) {
        if (value)
            read.bindInteger(++parameter, *value);
    }
    return parameter;
}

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
    row.apInvoiceID = read.integer(10);
    row.chequeID = read.integer(11);
    row.arInvoiceID = read.integer(12);
    row.paymentID = read.integer(13);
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

QString historySql(const HistoryListQuery& query)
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
    return sql + u' ' + orderLine(query.order);
}

std::vector<GLHistoryRow> readGLHistoryPage(store::Database& db, const HistoryListQuery& query,
                                            qint64 offset, int limit)
{
    store::Query read = db.query(historySql(query) + u" LIMIT ? OFFSET ?");
    const int next = bindFilters(read, query);
    read.bindInteger(next + 1, limit).bindInteger(next + 2, offset);
    return readRows(read);
}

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

std::optional<SourceDocument> sourceOfRow(store::Database& db, const GLHistoryRow& row)
{
    if (!row.jvNumber)
        return std::nullopt;
    const struct {
        const char* source;
        const char* transType;
        SourceKind kind;
        qint64 key;
    } documents[] = {
        {"AP", "Inv", SourceKind::APInvoice, row.apInvoiceID},
        {"AP", "Chq", SourceKind::APCheque, row.chequeID},
        {"AR", "Inv", SourceKind::ARInvoice, row.arInvoiceID},
        {"AR", "Pmt", SourceKind::ARPayment, row.paymentID},
    };
    for (const auto& document : documents) {
        if (row.source == QLatin1String(document.source) &&
            row.transType == QLatin1String(document.transType))
            return SourceDocument{document.kind, document.key};
    }
    const std::optional<qint64> voucher = voucherOfRow(db, row);
    if (!voucher)
        return std::nullopt;
    return SourceDocument{SourceKind::Voucher, *voucher};
}

} // namespace gl
