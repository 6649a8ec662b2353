/*
 * Hands out a new voucher's JVID and JVNumber from the JVCtl control row, and builds the headers
 * and numbered lines of the vouchers that the AP and AR posting runs generate. The private
 * allocate reads the control row, takes the next JVID, takes the JVNumber, optionally passing over
 * numbers the period already uses by probing JV, and saves the row once. The two AllocateJV forms
 * wrap it, one inside the caller's lock and transaction and one with its own. GeneratedJVWriter
 * repeats this for a run of vouchers, keeping the control row and each period's largest JVNumber
 * between calls while the database's transaction serial stays unchanged.
 */
#include "AllocateJV.h"

#include "Database.h"
#include "GLMessages.h"
#include "Identifiers.h"
#include "Query.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <algorithm>

namespace gl {

namespace {

constexpr qint64 FirstJVNumber = 1001;
// Numbers wrap from here back to FirstJVNumber in firstUnusedNumber; largestNumber also uses it as
// a bound that makes every candidate be looked up.
constexpr qint64 LastJVNumber = 10'000'000;
const QString JVControlTable = QStringLiteral("JVCtl");

qint64 shownNumber(qint64 stored)
{
    // Both allocators read NextJVNumber through this rule, so the number they start from agrees.
    return store::applyNumberRule(stored, store::NumberRule::ShownNumber);
}

const QString NumberInUse =
    QStringLiteral("SELECT 1 FROM JV WHERE GLYear = ? AND GLPeriod = ? AND JVNumber = ? LIMIT 1");

// Probes JV once per candidate, starting at `number`. Example: with 1001 and 1002 used in the
// period, a start of 1001 returns 1003.
qint64 firstUnusedNumber(store::Query& used, core::GLPeriod period, qint64 number)
{
    for (;;) {
        used.bindInteger(1, period.year).bindInteger(2, period.period).bindInteger(3, number);
        const bool taken = used.next();
        // Reset after each probe so the prepared statement can be rebound on the next pass, and by
        // the writer's next voucher, which shares it.
        used.reset();
        if (!taken)
            return number;
        // Past the largest shown number the count starts again at the first one.
        number = number >= LastJVNumber ? FirstJVNumber : number + 1;
    }
}

// The voucher's JVNumber from the control row read (or kept) as `control`, which then holds the
// next one; the row is saved by the caller.
qint64 takeJVNumber(store::ControlRow& control, store::Query* used, core::GLPeriod period)
{
    qint64 number = shownNumber(control.value("NextJVNumber"));
    if (used)
        number = firstUnusedNumber(*used, period, number);
    // Stores the number given plus one, not the stored value plus one, so the next call starts
    // just past any numbers skipped here.
    control.setValue("NextJVNumber", number + 1);
    return number;
}

JVNumbers allocate(store::Database& db, core::GLPeriod period, NumberSkip skip)
{
    store::ControlRow control(db, "JVCtl");
    JVNumbers numbers;
    // A lost or stale control row never hands out a JVID that a voucher already has.
    numbers.jvid = control.take(store::counters::JVID);
    // Prepared only when skipping; without it takeJVNumber hands out NextJVNumber as it is.
    std::optional<store::Query> used;
    if (skip == NumberSkip::On)
        used.emplace(db, NumberInUse);
    numbers.jvNumber = takeJVNumber(control, used ? &*used : nullptr, period);
    // One save writes both counters after both have been advanced.
    control.save();
    return numbers;
}

// Numbers, Posted and AutoReverse stay as JVHeader's defaults here; GeneratedJVWriter::write sets
// them.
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

// The line keeps its fixed Seq even when earlier ones are dropped: a zero bank amount among four
// gives Seqs 1, 3, 4.
void addUnlessZero(std::vector<JVLine>& lines, int seq, const PostingLine& line)
{
    if (!line.amount.isZero())
        lines.push_back(JVLine{seq, line.glAccountID, line.amount});
}

} // namespace

// Opens no lock or transaction of its own; both belong to the caller.
JVNumbers AllocateJV(store::Database& db, core::GLPeriod period, NumberSkip skip)
{
    return allocate(db, period, skip);
}

JVNumbers AllocateJV(store::Database& db)
{
    store::TableLocks locks(db);
    // A single try: when JVCtl is busy, this throws at once rather than asking to retry.
    if (!locks.tryOpenExclusive(JVControlTable))
        throw store::StoreError(store::StoreError::Kind::TableLocked, messages::JVControlBusy);
    store::Transaction transaction(db);
    // The empty period is never read: with NumberSkip::Off no used-number query is made, and only
    // that query takes the period.
    const JVNumbers numbers = allocate(db, {}, NumberSkip::Off);
    // Nothing is committed unless allocate returns.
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
    // The AR payment's description reads "AR Cheque" followed by the cheque number, under
    // TransTypePmt.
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
    // Takes the Seq of the last element as given, not the largest. Example: distribution Seqs 1,
    // 2, 5 give control 6 and gain/loss 7; an empty distribution gives control 1.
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
    // Example: with lastApplicationSeq 3 the gain/loss line is 7, past the largest write-off line
    // of 6.
    addUnlessZero(lines, lastApplicationSeq + 4, gainLoss);
    return lines;
}

// The statements are prepared once; m_control starts empty, so the first voucher reads JVCtl
// afresh.
GeneratedJVWriter::GeneratedJVWriter(store::Database& db)
    : m_db(db)
    , m_insertHeader(jvHeaderInsert(db))
    , m_insertLines(distributionInsert(db, JVDetTable))
    , m_numberInUse(db, NumberInUse)
    , m_largestNumber(
          db, QStringLiteral("SELECT max(JVNumber) FROM JV WHERE GLYear = ? AND GLPeriod = ?"))
{}

GeneratedJVWriter::~GeneratedJVWriter() = default;

JVNumbers GeneratedJVWriter::allocate(core::GLPeriod period)
{
    JVNumbers numbers;
    // The kept row is reused only while a transaction is open and its serial matches the one
    // recorded after this writer's last save.
    if (m_control && m_db.inTransaction() && m_keptSerial == m_db.transactionSerial()) {
        // Nothing was committed or rolled back since this writer's last voucher: the control
        // row is as it was saved then, and that voucher holds the largest JVID.
        numbers.jvid = m_control->value("NextJVID");
        // Advanced in memory only; the save below writes it.
        m_control->setValue("NextJVID", numbers.jvid + 1);
    } else {
        // After any commit or rollback the kept largest numbers may be stale, so they are dropped
        // along with the row.
        m_largestNumbers.clear();
        m_control.emplace(m_db, "JVCtl");
        numbers.jvid = m_control->take(store::counters::JVID);
    }
    // A number past the largest one of the period is free without a look; the vouchers written
    // since it was read keep it up to date.
    const std::pair<int, int> key{period.year, period.period};
    auto largest = m_largestNumbers.find(key);
    if (largest == m_largestNumbers.end())
        largest = m_largestNumbers.emplace(key, largestNumber(period)).first;
    const qint64 next = shownNumber(m_control->value("NextJVNumber"));
    // A probe is needed only when some used number could be at or past `next`. Example: largest
    // 1050, next 1040 probes from 1040; largest 1030, next 1040 takes 1040 with no query. A period
    // with no voucher also takes `next` directly.
    if (largest->second && *largest->second >= next) {
        numbers.jvNumber = takeJVNumber(*m_control, &m_numberInUse, period);
    } else {
        numbers.jvNumber = next;
        m_control->setValue("NextJVNumber", next + 1);
    }
    // value_or makes an empty period's entry the new number; otherwise the larger is kept.
    // Example: 1030 and 1040 give 1040; after a wrap to 1001 the old largest stays.
    largest->second = std::max(largest->second.value_or(numbers.jvNumber), numbers.jvNumber);
    m_control->save();
    // Recorded after the save, so the next call's comparison sees any commit or rollback from here
    // on.
    m_keptSerial = m_db.transactionSerial();
    return numbers;
}

std::optional<qint64> GeneratedJVWriter::largestNumber(core::GLPeriod period)
{
    m_largestNumber.bindInteger(1, period.year).bindInteger(2, period.period);
    std::optional<qint64> largest;
    if (m_largestNumber.next()) {
        const QVariant value = m_largestNumber.value(0);
        if (value.typeId() == QMetaType::QString)
            largest = LastJVNumber; // text sorts past every number: no bound, each is looked up
        else if (!value.isNull())
            largest = m_largestNumber.integer(0);
    }
    // Reset so the statement can be rebound for the next period.
    m_largestNumber.reset();
    return largest;
}

JVHeader GeneratedJVWriter::write(JVHeader header, const std::vector<JVLine>& lines)
{
    // Numbers are taken for the period the header already names.
    const JVNumbers numbers = allocate(header.period());
    header.jvid = numbers.jvid;
    header.jvNumber = numbers.jvNumber;
    header.posted = false;
    header.autoReverse = false;
    // Header and lines are written in one transaction, so the debit total is final at once.
    header.jvAmount = totalsOf(lines).debits;
    // Header first, then its lines under the new JVID.
    writeJVHeader(m_insertHeader, header);
    writeDistribution(m_insertLines, header.jvid, lines);
    return header;
}

JVHeader writeGeneratedJV(store::Database& db, JVHeader header, const std::vector<JVLine>& lines)
{
    // A fresh writer keeps nothing, so a lone voucher always reads JVCtl and the period's largest
    // number afresh.
    GeneratedJVWriter writer(db);
    return writer.write(std::move(header), lines);
}

} // namespace gl
