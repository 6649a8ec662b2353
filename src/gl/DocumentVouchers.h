#pragma once

// The voucher a posting run writes for a document, known again by its Source and TransType and
// the document's key in the reference field of its kind. A document not marked posted that has
// one was posted before and had its mark cleared since (a tool, a restore, a hand edit): posting
// it again would count it twice, so the runs refuse it and the check names it.

#include "GLPeriod.h"
#include "JVRecords.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace store {
class Database;
}

namespace gl {

struct VoucheredKind {
    QString name;         // as the check names one: "AP invoice"
    QString table;        // the documents: "APInv"
    QString keyColumn;    // their key, under the same name in JV: "APInvoiceID"
    QString numberColumn; // the number a user knows it by: "InvoiceNo"
    QString source;       // the voucher's Source and TransType
    QString transType;
    QString partyTable; // "Vendor" or "Customer", keyed by VendorID or CustomerID
};

inline const VoucheredKind APInvoiceVouchers{QStringLiteral("AP invoice"),
                                             QStringLiteral("APInv"),
                                             QStringLiteral("APInvoiceID"),
                                             QStringLiteral("InvoiceNo"),
                                             SourceAP,
                                             TransTypeInv,
                                             QStringLiteral("Vendor")};
inline const VoucheredKind APChequeVouchers{QStringLiteral("AP cheque"),
                                            QStringLiteral("APCheq"),
                                            QStringLiteral("ChequeID"),
                                            QStringLiteral("ChequeNo"),
                                            SourceAP,
                                            TransTypeChq,
                                            QStringLiteral("Vendor")};
inline const VoucheredKind ARInvoiceVouchers{QStringLiteral("AR invoice"),
                                             QStringLiteral("ARInv"),
                                             QStringLiteral("ARInvoiceID"),
                                             QStringLiteral("InvoiceNo"),
                                             SourceAR,
                                             TransTypeInv,
                                             QStringLiteral("Customer")};
inline const VoucheredKind ARPaymentVouchers{QStringLiteral("AR payment"),
                                             QStringLiteral("ARPmt"),
                                             QStringLiteral("PaymentID"),
                                             QStringLiteral("ChequeNo"),
                                             SourceAR,
                                             TransTypePmt,
                                             QStringLiteral("Customer")};

struct DocumentVoucher {
    qint64 documentID = 0;
    qint64 jvid = 0;
    qint64 jvNumber = 0;
    core::GLPeriod period;
};

// The documents of that kind not marked posted that have their voucher all the same, each with
// its first voucher. One read of the vouchers, made by a run once it holds its locks.
std::map<qint64, DocumentVoucher> earlierVouchers(store::Database& db, const VoucheredKind& kind);

// Why a run passes such a document over: "it already has its journal voucher, JV 7 (3/2026)".
QString alreadyHasVoucher(const DocumentVoucher& voucher);

// For `tamsel-cli check`: one line per voucher of a document of any kind not marked posted.
QStringList unpostedDocumentsWithVoucher(store::Database& db);

} // namespace gl
