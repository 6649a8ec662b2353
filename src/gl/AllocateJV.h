#pragma once

// AllocateJV: the one way a new voucher gets its JVID and JVNumber from JVCtl, and the one code
// that advances JVCtl. Also the headers and line numbers of the vouchers that the AP and AR
// posting runs generate, written inside each document's own transaction.

#include "Identifiers.h"
#include "JVRecords.h"
#include "Query.h"

#include <map>
#include <optional>

namespace store {
class BusyHandler;
class Database;
class TableLocks;
} // namespace store

namespace gl {

struct JVNumbers {
    qint64 jvid = 0;
    qint64 jvNumber = 0;
};

enum class NumberSkip {
    Off, // the entry window: a clash is caught when the voucher is saved
    On,  // posting runs: numbers already used in the voucher's period are passed over
};

// Inside the caller's transaction, with JVCtl held exclusively by the caller (openJVControl);
// with NumberSkip::On, numbers used in the period are passed over, as GeneratedJVWriter does for
// the posting runs. JVID continues after the largest JVID in JV when JVCtl is empty or behind.
JVNumbers AllocateJV(store::Database& db, core::GLPeriod period, NumberSkip skip);

// The entry window's form: opens JVCtl exclusively for this allocation only (no retry), in a
// transaction of its own. Throws StoreError (TableLocked, "Unable to open JV Control table
// exclusively.") while a posting run holds it.
JVNumbers AllocateJV(store::Database& db);

// A posting run opens JVCtl exclusively once, before its own locks, and keeps it to its end;
// false when the user cancelled the Retry/Cancel question.
bool openJVControl(store::TableLocks& locks, store::BusyHandler& busy);

// Headers as each creator starts them (no numbers yet, Posted and AutoReverse false).
JVHeader apInvoiceJVHeader(core::GLPeriod period, const QDate& runDate, const QString& invoiceNo,
                           qint64 vendorID, qint64 apInvoiceID);
JVHeader apChequeJVHeader(core::GLPeriod period, const QDate& chequeDate, qint64 chequeNo,
                          qint64 vendorID, qint64 chequeID);
JVHeader arInvoiceJVHeader(core::GLPeriod period, const QDate& runDate, const QString& invoiceNo,
                           qint64 customerID, qint64 arInvoiceID);
JVHeader arPaymentJVHeader(core::GLPeriod period, const QDate& paymentDate, const QString& chequeNo,
                           qint64 customerID, qint64 paymentID);

// An account and amount before it gets its line number.
struct PostingLine {
    std::optional<int> glAccountID; // none: the document's reference names no account
    core::Money amount;
};

// Line numbers of each creator. AP invoice: the distribution lines keep their Seq, the control
// line follows the last one, the gain/loss line (when given) comes after it.
std::vector<JVLine> apInvoiceJVLines(const std::vector<JVLine>& distribution,
                                     const PostingLine& control,
                                     const std::optional<PostingLine>& gainLoss);
// AP cheque: fixed places 1 control, 2 bank, 3 discount, 4 gain/loss; zero amounts are left out.
std::vector<JVLine> apChequeJVLines(const PostingLine& control, const PostingLine& bank,
                                    const PostingLine& discount, const PostingLine& gainLoss);
// AR invoice: consecutive from 1 in the order given (the caller leaves out what is not written).
std::vector<JVLine> consecutiveJVLines(const std::vector<PostingLine>& lines);

struct WriteOffLine {
    int applicationSeq = 0;
    PostingLine line;
};
// AR payment: 1 control, 2 bank, 3 discount (each only when non-zero), each non-zero write-off at
// its application's Seq + 3, the gain/loss line (when non-zero) at the last application's Seq + 4.
std::vector<JVLine> arPaymentJVLines(const PostingLine& control, const PostingLine& bank,
                                     const PostingLine& discount,
                                     const std::vector<WriteOffLine>& writeOffs,
                                     const PostingLine& gainLoss, int lastApplicationSeq);

// Allocates the numbers (skipping used ones), writes the header with JVAmount as the debit total
// of the lines, then the lines; inside the caller's transaction. Returns the header as written.
JVHeader writeGeneratedJV(store::Database& db, JVHeader header, const std::vector<JVLine>& lines);

// writeGeneratedJV for a run of documents: the statements are prepared once, and JVCtl as this
// writer last saved it is kept in memory for as long as the transaction it was saved in goes on
// with nothing rolled back (a document's savepoint included), so that the next voucher of the
// same transaction needs neither the control row nor the largest JVID read again. Any commit or
// rollback drops it: the next voucher reads them afresh. Every JV and JVCtl write of the
// transaction must go through the one writer.
class GeneratedJVWriter {
public:
    explicit GeneratedJVWriter(store::Database& db);
    ~GeneratedJVWriter();
    GeneratedJVWriter(const GeneratedJVWriter&) = delete;
    GeneratedJVWriter& operator=(const GeneratedJVWriter&) = delete;

    JVHeader write(JVHeader header, const std::vector<JVLine>& lines);

private:
    JVNumbers allocate(core::GLPeriod period);
    std::optional<qint64> largestNumber(core::GLPeriod period);

    store::Database& m_db;
    store::Query m_insertHeader;
    store::Query m_insertLines;
    store::Query m_numberInUse;
    store::Query m_largestNumber;
    // Kept between the vouchers of one transaction: JVCtl as last saved, and per period (year,
    // period) the largest JVNumber in use, none while the period has no voucher.
    std::optional<store::ControlRow> m_control;
    std::map<std::pair<int, int>, std::optional<qint64>> m_largestNumbers;
    quint64 m_keptSerial = 0;
};

} // namespace gl
