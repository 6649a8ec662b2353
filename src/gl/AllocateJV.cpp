#include "AllocateJV.h"

#include "Database.h"
#include "GLMessages.h"
#include "Identifiers.h"
#include "Query.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"

namespace gl {

namespace {

constexpr qint64 FirstJVNumber = 1001;
constexpr qint64 LastJVNumber = 10'000'000;
const QString JVControlTable = QStringLiteral("JVCtl");

qint64 shownNumber(qint64 stored)
{
    return store::applyNumberRule(stored, store::NumberRule::ShownNumber);
}

qint64 firstUnusedNumber(store::Database& db, core::GLPeriod period, qint64 number)
{
    store::Query used = db.query(QStringLiteral(
        "SELECT 1 FROM JV WHERE GLYear = ? AND GLPeriod = ? AND JVNumber = ? LIMIT 1"));
    for (;;) {
        used.bindInteger(1, period.year).bindInteger(2, period.period).bindInteger(3, number);
        const bool taken = used.next();
        used.reset();
        if (!taken)
            return number;
        // Past the largest shown number the count starts again at the first one.
        number = number >= LastJVNumber ? FirstJVNumber : number + 1;
    }
}

JVNumbers allocate(store::Database& db, core::GLPeriod period, NumberSkip skip)
{
    store::ControlRow control(db, "JVCtl");
    JVNumbers numbers;
    // A lost or stale control row never hands out a JVID that a voucher already has.
    numbers.jvid = control.take(store::counters::JVID);
    qint64 number = shownNumber(control.value("NextJVNumber"));
    if (skip == NumberSkip::On)
        number = firstUnusedNumber(db, period, number);
    numbers.jvNumber = number;
    control.setValue("NextJVNumber", number + 1);
    control.save();
    return numbers;
}

JVHeader generatedHeader(core::GLPeriod period, const QString& source, const QString& transType,
                         const QDate& date, const QString& description)
{
    JVHeader header;
    header.glYear = period.year;
    header.glPeriod = period.period;
    header.source = source;
    header.transType = transType;
    header.transDate = date;
    header.transDescription = description;
    return header;
}

void addUnlessZero(std::vector<JVLine>& lines, int seq, const PostingLine& line)
{
    if (!line.amount.isZero())
        lines.push_back(JVLine{seq, line.glAccountID, line.amount});
}

} // namespace

JVNumbers AllocateJV(store::Database& db, core::GLPeriod period, NumberSkip skip)
{
    return allocate(db, period, skip);
}

JVNumbers AllocateJV(store::Database& db)
{
    store::TableLocks locks(db);
    if (!locks.tryOpenExclusive(JVControlTable))
        throw store::StoreError(store::StoreError::Kind::TableLocked, messages::JVControlBusy);
    store::Transaction transaction(db);
    const JVNumbers numbers = allocate(db, {}, NumberSkip::Off);
    transaction.commit();
    return numbers;
}

bool openJVControl(store::TableLocks& locks, store::BusyHandler& busy)
{
    return locks.openExclusive(JVControlTable, messages::JVControlBusy, busy);
}

JVHeader apInvoiceJVHeader(core::GLPeriod period, const QDate& runDate, const QString& invoiceNo,
                           qint64 vendorID, qint64 apInvoiceID)
{
    JVHeader header =
        generatedHeader(period, SourceAP, TransTypeInv, runDate, u"AP Invoice " + invoiceNo);
    header.vendorID = vendorID;
    header.apInvoiceID = apInvoiceID;
    return header;
}

JVHeader apChequeJVHeader(core::GLPeriod period, const QDate& chequeDate, qint64 chequeNo,
                          qint64 vendorID, qint64 chequeID)
{
    JVHeader header = generatedHeader(period, SourceAP, TransTypeChq, chequeDate,
                                      u"AP Cheque " + QString::number(chequeNo));
    header.vendorID = vendorID;
    header.chequeID = chequeID;
    return header;
}

JVHeader arInvoiceJVHeader(core::GLPeriod period, const QDate& runDate, const QString& invoiceNo,
                           qint64 customerID, qint64 arInvoiceID)
{
    JVHeader header =
        generatedHeader(period, SourceAR, TransTypeInv, runDate, u"AR Invoice " + invoiceNo);
    header.customerID = customerID;
    header.arInvoiceID = arInvoiceID;
    return header;
}

JVHeader arPaymentJVHeader(core::GLPeriod period, const QDate& paymentDate, const QString& chequeNo,
                           qint64 customerID, qint64 paymentID)
{
    JVHeader header =
        generatedHeader(period, SourceAR, TransTypePmt, paymentDate, u"AR Cheque " + chequeNo);
    header.customerID = customerID;
    header.paymentID = paymentID;
    return header;
}

std::vector<JVLine> apInvoiceJVLines(const std::vector<JVLine>& distribution,
                                     const PostingLine& control,
                                     const std::optional<PostingLine>& gainLoss)
{
    std::vector<JVLine> lines = distribution;
    const int last = distribution.empty() ? 0 : distribution.back().seq;
    lines.push_back(JVLine{last + 1, control.glAccountID, control.amount});
    if (gainLoss)
        lines.push_back(JVLine{last + 2, gainLoss->glAccountID, gainLoss->amount});
    return lines;
}

std::vector<JVLine> apChequeJVLines(const PostingLine& control, const PostingLine& bank,
                                    const PostingLine& discount, const PostingLine& gainLoss)
{
    std::vector<JVLine> lines;
    addUnlessZero(lines, 1, control);
    addUnlessZero(lines, 2, bank);
    addUnlessZero(lines, 3, discount);
    addUnlessZero(lines, 4, gainLoss);
    return lines;
}

std::vector<JVLine> consecutiveJVLines(const std::vector<PostingLine>& lines)
{
    std::vector<JVLine> numbered;
    int seq = 0;
    for (const PostingLine& line : lines)
        numbered.push_back(JVLine{++seq, line.glAccountID, line.amount});
    return numbered;
}

std::vector<JVLine> arPaymentJVLines(const PostingLine& control, const PostingLine& bank,
                                     const PostingLine& discount,
                                     const std::vector<WriteOffLine>& writeOffs,
                                     const PostingLine& gainLoss, int lastApplicationSeq)
{
    std::vector<JVLine> lines;
    addUnlessZero(lines, 1, control);
    addUnlessZero(lines, 2, bank);
    addUnlessZero(lines, 3, discount);
    for (const WriteOffLine& writeOff : writeOffs)
        addUnlessZero(lines, writeOff.applicationSeq + 3, writeOff.line);
    addUnlessZero(lines, lastApplicationSeq + 4, gainLoss);
    return lines;
}

JVHeader writeGeneratedJV(store::Database& db, JVHeader header, const std::vector<JVLine>& lines)
{
    const JVNumbers numbers = AllocateJV(db, header.period(), NumberSkip::On);
    header.jvid = numbers.jvid;
    header.jvNumber = numbers.jvNumber;
    header.posted = false;
    header.autoReverse = false;
    // Header and lines are written in one transaction, so the debit total is final at once.
    header.jvAmount = totalsOf(lines).debits;
    insertJVHeader(db, header);
    insertJVLines(db, header.jvid, lines);
    return header;
}

} // namespace gl
