#pragma once

// A journal voucher as a value: the JV header and its JVDet lines, with reading and writing of
// both. The lines of a voucher sum to zero; debits are positive.

#include "GLPeriod.h"
#include "Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
class Query;
} // namespace store

namespace gl {

inline const QString SourceGL = QStringLiteral("GL");
inline const QString SourceAP = QStringLiteral("AP");
inline const QString SourceAR = QStringLiteral("AR");
inline const QString TransTypeJV = QStringLiteral("JV");
inline const QString TransTypeInv = QStringLiteral("Inv");
inline const QString TransTypeChq = QStringLiteral("Chq");
inline const QString TransTypePmt = QStringLiteral("Pmt");
inline const QString TransTypeReversal = QStringLiteral("JVR");

struct JVHeader {
    qint64 jvid = 0;
    int glYear = 0;
    int glPeriod = 0;
    qint64 jvNumber = 0;
    QString source;
    QString transType;
    QDate transDate;
    QString transDescription;
    // The originating party and document; a creator sets only its own, the others stay null.
    std::optional<qint64> vendorID;
    std::optional<qint64> apInvoiceID;
    std::optional<qint64> chequeID;
    std::optional<qint64> customerID;
    std::optional<qint64> arInvoiceID;
    std::optional<qint64> paymentID;
    core::Money jvAmount;
    bool posted = false;
    bool autoReverse = false;

    core::GLPeriod period() const { return {glYear, glPeriod}; }
    bool operator==(const JVHeader&) const = default;
};

struct JVLine {
    int seq = 0;                    // 0: not numbered yet
    std::optional<int> glAccountID; // none chosen yet
    core::Money glAmount;

    bool operator==(const JVLine&) const = default;
};

struct JournalVoucher {
    JVHeader header;
    std::vector<JVLine> lines; // in Seq order once stored

    bool operator==(const JournalVoucher&) const = default;
};

struct JVTotals {
    core::Money debits;  // sum of the positive amounts
    core::Money credits; // sum of the negative amounts (a negative number)
};

JVTotals totalsOf(const std::vector<JVLine>& lines);

// Every header field, in the order headerFromRow reads them.
extern const QString JVHeaderColumns;
JVHeader headerFromRow(const store::Query& read);
// Headers of every voucher not yet posted, in JVID order.
std::vector<JVHeader> readUnpostedJVHeaders(store::Database& db);

std::optional<JVHeader> readJVHeader(store::Database& db, qint64 jvid);
std::optional<JournalVoucher> readJournalVoucher(store::Database& db, qint64 jvid);
std::vector<JVLine> readJVLines(store::Database& db, qint64 jvid);

// Inside the caller's transaction.
void insertJVHeader(store::Database& db, const JVHeader& header);
void insertJVLines(store::Database& db, qint64 jvid, const std::vector<JVLine>& lines);

// A table of distribution lines: a voucher's (JVDet) or a document's that becomes a voucher
// (APInvDet), each line its Seq, GLAccountID and GLAmount under the document's key.
struct DistributionTable {
    QString table;
    QString keyColumn;
};
inline const DistributionTable JVDetTable{QStringLiteral("JVDet"), QStringLiteral("JVID")};

std::vector<JVLine> readDistribution(store::Database& db, const DistributionTable& table,
                                     qint64 key);
// Inside the caller's transaction: the lines stored now go, `lines` take their place.
void replaceDistribution(store::Database& db, const DistributionTable& table, qint64 key,
                         const std::vector<JVLine>& lines);
void deleteDistribution(store::Database& db, const DistributionTable& table, qint64 key);

// Writers that insert many vouchers or distributions prepare the statement once and write each
// through it, inside the caller's transaction.
store::Query jvHeaderInsert(store::Database& db);
void writeJVHeader(store::Query& insert, const JVHeader& header);
store::Query distributionInsert(store::Database& db, const DistributionTable& table);
void writeDistribution(store::Query& insert, qint64 key, const std::vector<JVLine>& lines);

} // namespace gl
