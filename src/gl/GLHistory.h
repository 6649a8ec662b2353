#pragma once

// The GL history list: the rows of GLHist with their accounts, in one of seven orders, filtered
// by account, type, year and period, read a page at a time; and what lies behind a row, the
// document or voucher its Source and JV commands open.

#include "Money.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace gl {

// In the order of the window's Sort by menu.
enum class HistoryOrder {
    PeriodDateJV, // the default
    AccountNo,
    Name,
    JVNo,
    Amount,
    DateAscending,
    DateDescending,
};

struct HistoryListQuery {
    HistoryOrder order = HistoryOrder::PeriodDateJV;
    std::optional<int> glAccountID;
    std::optional<int> accountType;
    std::optional<int> glYear;
    std::optional<int> glPeriod;
};

struct GLHistoryRow {
    qint64 glHistID = 0;
    int glAccountID = 0;
    int glYear = 0;
    int glPeriod = 0;
    QString source;
    QString transType;
    std::optional<qint64> jvNumber;
    QDate transDate;
    core::Money amount;
    QString transDescription;
    std::optional<qint64> apInvoiceID;
    std::optional<qint64> chequeID;
    std::optional<qint64> arInvoiceID;
    std::optional<qint64> paymentID;
    QString glAccount;
    QString accountName;
    int accountType = 0;
};

// The statement the list and its report read, filters as parameters; its ORDER BY ends on
// GLHistID so that pages read one after another never repeat or skip a row.
QString historySql(const HistoryListQuery& query);

// Where a page ends: its last row's sort keys as read. Empty: before the first row.
struct HistoryPageEnd {
    std::vector<QVariant> keys;
};
struct HistoryPage {
    std::vector<GLHistoryRow> rows;
    HistoryPageEnd end; // where the next page starts; `after` again when no row was read
};
// At most `limit` rows that come after `after` in the query's order. A deep page costs what the
// first does: it starts from the keys of the row before it, not by counting the rows above.
HistoryPage readGLHistoryPage(store::Database& db, const HistoryListQuery& query,
                              const HistoryPageEnd& after, int limit);
std::vector<GLHistoryRow> listGLHistory(store::Database& db, const HistoryListQuery& query);

// "3/1998" and "AP Inv" as the list shows them.
QString periodText(const GLHistoryRow& row);
QString sourceTypeText(const GLHistoryRow& row);

// What the Source command opens for a row.
enum class SourceKind { APInvoice, APCheque, ARInvoice, ARPayment, Voucher };
struct SourceDocument {
    SourceKind kind = SourceKind::Voucher;
    qint64 key = 0; // APInvoiceID, ChequeID, ARInvoiceID, PaymentID, or the voucher's JVID
};

// The voucher of the row: its year, period and JVNumber, or for an automatic reversal ("JVR")
// the previous period's (period 12 of the previous year for period 1). nullopt without a
// JVNumber or when no such voucher is there.
std::optional<qint64> voucherOfRow(store::Database& db, const GLHistoryRow& row);
// The document behind the row by its Source and TransType; any other row's voucher.
std::optional<SourceDocument> sourceOfRow(store::Database& db, const GLHistoryRow& row);

} // namespace gl
