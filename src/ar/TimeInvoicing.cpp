/*
 * Turns unbilled time sheets up to a cut-off date into AR invoices, one per customer, with one
 * line per job task. invoiceUnbilledTime checks the GL period and that the time sheet window is
 * closed, then locks the invoice control and time sheet tables. invoiceAll then selects the
 * grouped hours, attaches each group's sheet keys, splits the rows into customers, and has a
 * PostingBatch run TimeInvoiceWriter::write for each. The writer takes the next invoice key and
 * number, inserts the invoice and its lines, and stamps every summed sheet with the invoice
 * number. The remaining functions list jobs and report mismatches between sheets and time
 * invoices.
 */
#include "TimeInvoicing.h"

#include "ARInvoices.h"
#include "ARMessages.h"
#include "Database.h"
#include "GLPeriodRule.h"
#include "InvoiceTaxes.h"
#include "JVPosting.h"
#include "Query.h"
#include "Schema.h"
#include "TableLocks.h"
#include "Taxes.h"

#include <cmath>
#include <map>
#include <tuple>

namespace ar {

namespace {

// Opened exclusively by lockTables, which serialises the taking of invoice numbers.
const QString ControlTable = QStringLiteral("ARInvCtl");
// Write-locked by lockTables, so the sheets summed and the sheets stamped are the same ones.
const QString TimeSheetTable = QStringLiteral("TimeSht");

// One job and task of one customer as the selection groups it, with the sheets it summed.
struct TimeRow {
    // Together with jobID and taskID, the key readTimeSheetIDs matches sheets on.
    qint64 customerID = 0;
    qint64 jobID = 0;
    qint64 taskID = 0;
    QString customerNo;
    std::optional<double> discPC;
    std::optional<int> discDays;
    std::optional<int> netDays;
    bool cod = false;
    std::optional<int> tax1ID;
    std::optional<int> tax2ID;
    QString tax1ExemptionNo;
    QString tax2ExemptionNo;
    QString jobName;
    // The task's line number, used to sort lines and to name a line left unbilled.
    int lineNo = 0;
    // When set, it is the unit price instead of the task type's rate.
    std::optional<core::Money> rateOverride;
    std::optional<core::Money> rate;
    QString taxCodes;
    double totalHours = 0;
    // Filled by readTimeSheetIDs in TimeSheetID order; these are the sheets stamped when the line
    // is billed.
    std::vector<qint64> timeSheetIDs;
};

// The rows of one customer: one invoice.
struct CustomerRows {
    // A run of consecutive rows in the grouped selection: rows[first] up to first + count.
    size_t first = 0;
    size_t count = 0;
};

// Unbilled means InvoiceNo is null. The cut-off is placeholder 1, ahead of the optional customer
// and job placeholders.
const QString Joins =
    QStringLiteral(" FROM TimeSht T INNER JOIN Customer C ON T.CustomerID = C.CustomerID "
                   "INNER JOIN Job J ON T.JobID = J.JobID INNER JOIN Task K ON T.TaskID = K.TaskID "
                   "INNER JOIN TaskType TT ON K.TaskTypeID = TT.TaskTypeID "
                   "WHERE T.InvoiceNo IS NULL AND T.WorkDate BETWEEN '1900-01-01' AND ?");

// Each condition adds one placeholder, in the order bindSelection binds them.
QString optionalFilter(const TimeInvoicingRequest& request)
{
    QString filter;
    if (request.customerID)
        filter += QStringLiteral(" AND T.CustomerID = ?");
    if (request.jobID)
        filter += QStringLiteral(" AND T.JobID = ?");
    return filter;
}

// Binds the cut-off, then the customer, then the job, matching optionalFilter's order; the job
// uses the current index because it is always the last placeholder.
void bindSelection(store::Query& query, const TimeInvoicingRequest& request)
{
    int index = 1;
    query.bindDate(index++, request.cutOffDate);
    if (request.customerID)
        query.bindInteger(index++, *request.customerID);
    if (request.jobID)
        query.bindInteger(index, *request.jobID);
}

std::optional<int> optionalInt(const store::Query& read, int column)
{
    return read.isNull(column) ? std::nullopt : std::optional<int>(read.toInt(column));
}

// The grouped selection, in the order invoices and lines are made: by customer name, customer
// number, customer, job name, job, task line number, task.
std::vector<TimeRow> selectGroups(store::Database& db, const TimeInvoicingRequest& request)
{
    // Names sort under the same collation in both ORDER BY keys. Every customer, rate and tax
    // column is in GROUP BY, so each can be selected next to SUM(T.Hours).
    const QString collate = u" COLLATE " + QString::fromLatin1(store::NoCaseCollation);
    store::Query read = db.query(
        u"SELECT T.CustomerID, T.JobID, T.TaskID, C.CustomerNo, C.DiscPC, C.DiscDays, "
        "C.NetDays, C.COD, C.Tax1ID, C.Tax2ID, C.Tax1ExemptionNo, C.Tax2ExemptionNo, J.JobName, "
        "K.LineNo, K.RateOverride, TT.Rate, TT.TaxCodes, SUM(T.Hours) TotalHours" +
        Joins + optionalFilter(request) +
        u" GROUP BY C.CustomerName, C.CustomerNo, T.CustomerID, J.JobName, T.JobID, K.LineNo, "
        "T.TaskID, C.DiscPC, C.DiscDays, C.NetDays, C.COD, C.Tax1ID, C.Tax2ID, "
        "C.Tax1ExemptionNo, C.Tax2ExemptionNo, K.RateOverride, TT.Rate, TT.TaxCodes "
        "ORDER BY C.CustomerName" +
        collate + u", C.CustomerNo, T.CustomerID, J.JobName" + collate +
        u", T.JobID, K.LineNo, T.TaskID");
    bindSelection(read, request);
    std::vector<TimeRow> rows;
    while (read.next()) {
        // A row without a customer key is dropped, since no invoice could be made for it.
        if (read.isNull(0))
            continue;
        TimeRow row;
        row.customerID = read.integer(0);
        row.jobID = read.integer(1);
        row.taskID = read.integer(2);
        row.customerNo = read.text(3);
        if (!read.isNull(4))
            row.discPC = read.real(4);
        row.discDays = optionalInt(read, 5);
        row.netDays = optionalInt(read, 6);
        row.cod = read.boolean(7);
        row.tax1ID = optionalInt(read, 8);
        row.tax2ID = optionalInt(read, 9);
        row.tax1ExemptionNo = read.text(10);
        row.tax2ExemptionNo = read.text(11);
        row.jobName = read.text(12);
        row.lineNo = read.toInt(13);
        row.rateOverride = read.optionalMoney(14);
        row.rate = read.optionalMoney(15);
        row.taxCodes = read.text(16);
        row.totalHours = read.real(17);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The sheets behind every group, read with the same selection under the same locks: what is
// stamped is exactly what was summed.
void readTimeSheetIDs(store::Database& db, const TimeInvoicingRequest& request,
                      std::vector<TimeRow>& rows)
{
    // Holds pointers into `rows`, so `rows` must not grow or move while the map is in use.
    std::map<std::tuple<qint64, qint64, qint64>, TimeRow*> groups;
    for (TimeRow& row : rows)
        groups.emplace(std::tuple{row.customerID, row.jobID, row.taskID}, &row);
    // Reuses Joins, optionalFilter and bindSelection so that exactly the summed sheets come back;
    // a sheet whose triple matches no group is ignored.
    store::Query read = db.query(u"SELECT T.TimeSheetID, T.CustomerID, T.JobID, T.TaskID" + Joins +
                                 optionalFilter(request) + u" ORDER BY T.TimeSheetID");
    bindSelection(read, request);
    while (read.next()) {
        const auto group =
            groups.find(std::tuple{read.integer(1), read.integer(2), read.integer(3)});
        if (group != groups.end())
            group->second->timeSheetIDs.push_back(read.integer(0));
    }
}

// Customers A, A, B give {0, 2} and {2, 1}; no rows give no invoices. Rows must already be ordered
// by customer.
std::vector<CustomerRows> invoicesOf(const std::vector<TimeRow>& rows)
{
    std::vector<CustomerRows> invoices;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (invoices.empty() || rows[i].customerID != rows[invoices.back().first].customerID)
            invoices.push_back(CustomerRows{i, 0});
        ++invoices.back().count;
    }
    return invoices;
}

// seq numbers the invoice's billed lines from 1, so lines left unbilled leave no gaps.
struct TimeLine {
    const TimeRow* row = nullptr;
    int seq = 0;
    core::Money unitPrice;
};

// The statements the run repeats for every invoice, prepared once.
class TimeInvoiceWriter {
public:
    // Each statement is prepared once and reset after every use, so one writer serves every
    // invoice of the run.
    TimeInvoiceWriter(store::Database& db, const TimeInvoicingRequest& request)
        : m_db(db)
        , m_request(request)
        , m_readControl(
              db.query(QStringLiteral("SELECT NextInvoiceID, NextInvoiceNo FROM ARInvCtl")))
        , m_largestID(db.query(QStringLiteral("SELECT max(ARInvoiceID) FROM ARInv")))
        , m_numberInUse(db.query(QStringLiteral("SELECT 1 FROM ARInv WHERE InvoiceNo = ?")))
        , m_saveControl(
              db.query(QStringLiteral("UPDATE ARInvCtl SET NextInvoiceID = ?, NextInvoiceNo = ?")))
        , m_insertInvoice(db.query(QStringLiteral(
              "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, "
              "InvoiceAmount, Owing, DiscPC, DiscDays, NetDays, COD, GLPeriod, GLYear, Printed, "
              "Posted, Tax1ID, Tax2ID, Tax1Code, Tax2Code, Tax1Rate, Tax2Rate, TaxableAmount1, "
              "TaxableAmount2, TaxableAmount3, TaxableAmtCode1, TaxableAmtCode2, "
              "TaxableAmtCode3, TimeInvoice) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, "
              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)")))
        , m_insertLine(db.query(QStringLiteral(
              "INSERT INTO ARInvDet (ARInvoiceID, Seq, Quantity, UnitPrice, TaxCodes, JobID, "
              "TaskID) VALUES (?, ?, ?, ?, ?, ?, ?)")))
        , m_stamp(db.query(QStringLiteral("UPDATE TimeSht SET InvoiceNo = ? WHERE TimeSheetID = ? "
                                          "AND InvoiceNo IS NULL")))
    {}

    // One invoice inside its savepoint: nothing is written for an invoice of exactly 0.
    store::DocumentVerdict write(const std::vector<TimeRow>& rows, CustomerRows invoiceRows,
                                 std::vector<TimeLineNotBilled>& notBilled)
    {
        // Every row of an invoice belongs to one customer, so the first row supplies the
        // customer's terms and taxes.
        const TimeRow& customer = rows[invoiceRows.first];
        reference::InvoiceTaxes taxes;
        const std::optional<int> tax1 =
            reference::InvoiceTaxes::customerTax(customer.tax1ID, customer.tax1ExemptionNo);
        const std::optional<int> tax2 =
            reference::InvoiceTaxes::customerTax(customer.tax2ID, customer.tax2ExemptionNo);
        // Tax rows are read through taxRow's cache, once per tax key for the whole run.
        taxes.setTax1(tax1, taxRow(tax1));
        taxes.setTax2(tax2, taxRow(tax2));

        std::vector<TimeLine> lines;
        core::Money linesTotal;
        for (size_t i = invoiceRows.first; i < invoiceRows.first + invoiceRows.count; ++i) {
            const TimeRow& row = rows[i];
            // A 7.5-hour line at a rate of 80 is priced from 80; when lineAmount gives no amount,
            // the line counts as zero.
            const core::Money unitPrice =
                row.rateOverride.value_or(row.rate.value_or(core::Money()));
            const core::Money amount =
                reference::InvoiceTaxes::lineAmount(row.totalHours, unitPrice)
                    .value_or(core::Money());
            // A line that is not billed adds nothing to the total, and its sheets stay unstamped,
            // so a later run finds them again.
            if (taxes.changeLine(QString(), core::Money(), row.taxCodes, amount)) {
                // Its slots hold three letters: the line waits, unbilled, for an invoice of its
                // own.
                notBilled.push_back(TimeLineNotBilled{row.customerNo, row.jobName, row.lineNo,
                                                      messages::NotBilledTooManyTaxes});
                continue;
            }
            linesTotal += amount;
            lines.push_back(TimeLine{&row, static_cast<int>(lines.size()) + 1, unitPrice});
        }
        // The invoice amount is the billed lines plus both taxes as InvoiceTaxes worked them out
        // from those lines.
        const core::Money invoiceAmount = linesTotal + taxes.tax1Amount() + taxes.tax2Amount();
        // Returning before takeNumbers means a zero or empty invoice uses up no key or number and
        // stamps no sheet.
        if (lines.empty() || invoiceAmount.isZero())
            return store::DocumentVerdict::notDue();

        // Numbers are taken only once the invoice is certain to be written, inside this invoice's
        // savepoint.
        const auto [arInvoiceID, invoiceNo] = takeNumbers();
        insertInvoice(customer, arInvoiceID, invoiceNo, invoiceAmount, taxes);
        for (const TimeLine& line : lines) {
            insertLine(arInvoiceID, line);
            // Returns refused at the first line whose sheets no longer all stamp, without stamping
            // the later lines.
            if (!stamp(invoiceNo, line.row->timeSheetIDs))
                return store::DocumentVerdict::refused(messages::NotCreatedSheetsChanged);
        }
        return store::DocumentVerdict::written();
    }

private:
    // A nullopt read is cached too, so no tax key is read twice.
    std::optional<reference::TaxRow> taxRow(std::optional<int> taxID)
    {
        if (!taxID)
            return std::nullopt;
        auto found = m_taxes.find(*taxID);
        if (found == m_taxes.end())
            found = m_taxes.emplace(*taxID, reference::readTax(m_db, *taxID)).first;
        return found->second;
    }

    // The next ARInvoiceID past every one in use, and the next invoice number by the number rule
    // past the numbers in use (one typed by hand on a manual invoice is never issued again).
    std::pair<qint64, QString> takeNumbers()
    {
        qint64 nextID = 0;
        qint64 nextNo = 0;
        // A missing control row starts both counters at 0, and a row of zeros is inserted so the
        // later UPDATE has a row to change.
        const bool exists = m_readControl.next();
        if (exists) {
            nextID = m_readControl.integer(0);
            nextNo = m_readControl.integer(1);
        }
        m_readControl.reset();
        if (!exists)
            m_db.execute(QStringLiteral(
                "INSERT INTO ARInvCtl (NextInvoiceID, NextInvoiceNo) VALUES (0, 0)"));
        // The key is raised past the largest in use: control 10 with a largest ARInvoiceID of 14
        // gives 15.
        if (m_largestID.next() && !m_largestID.isNull(0))
            nextID = std::max(nextID, m_largestID.integer(0) + 1);
        m_largestID.reset();
        nextNo = invoiceNumberRule(nextNo);
        // Numbers already on invoices are skipped: if the rule gives 1001 and both 1001 and 1002
        // exist, 1003 is issued and the control saves 1004.
        while (numberInUse(nextNo))
            ++nextNo;
        // The control keeps the values after those issued, for the next call.
        m_saveControl.bindInteger(1, nextID + 1).bindInteger(2, nextNo + 1);
        m_saveControl.exec();
        m_saveControl.reset();
        return {nextID, QString::number(nextNo)};
    }

    // Compares as text, since InvoiceNo is bound as the number's string.
    bool numberInUse(qint64 number)
    {
        m_numberInUse.bindText(1, QString::number(number));
        const bool inUse = m_numberInUse.next();
        m_numberInUse.reset();
        return inUse;
    }

    // Placeholders 1 to 12 fill the columns up to GLYear. Printed and Posted are written as 0 and
    // TimeInvoice as 1 in the SQL, so the tax columns start at 13. Owing starts equal to the
    // invoice amount.
    void insertInvoice(const TimeRow& customer, qint64 arInvoiceID, const QString& invoiceNo,
                       core::Money amount, const reference::InvoiceTaxes& taxes)
    {
        store::Query& q = m_insertInvoice;
        q.bindInteger(1, arInvoiceID).bindInteger(2, customer.customerID).bindText(3, invoiceNo);
        q.bindDate(4, m_request.invoiceDate).bindMoney(5, amount).bindMoney(6, amount);
        bindOptional(7, customer.discPC);
        bindOptional(8, customer.discDays);
        bindOptional(9, customer.netDays);
        q.bindBool(10, customer.cod);
        q.bindInteger(11, m_request.period.period).bindInteger(12, m_request.period.year);
        bindOptional(13, taxes.tax1().taxID);
        bindOptional(14, taxes.tax2().taxID);
        q.bindText(15, taxes.tax1().code).bindText(16, taxes.tax2().code);
        // A tax's rate is written only when the tax has a key; otherwise the column is NULL.
        bindOptional(17, taxes.tax1().taxID ? std::optional(taxes.tax1().rate) : std::nullopt);
        bindOptional(18, taxes.tax2().taxID ? std::optional(taxes.tax2().rate) : std::nullopt);
        const reference::InvoiceTaxes::Slots& taxable = taxes.taxableSlots();
        // Taxable amounts go to placeholders 19 to 21 and their codes three further on: slot 0
        // binds 19 and 22.
        for (size_t slot = 0; slot < taxable.size(); ++slot) {
            const int index = 19 + static_cast<int>(slot);
            q.bindMoney(index, taxable[slot].amount);
            q.bindText(index + 3, taxable[slot].code);
        }
        q.exec();
        q.reset();
    }

    // nullopt binds NULL, a floating value binds as real, anything else as integer. It always
    // binds into m_insertInvoice.
    template <typename T> void bindOptional(int index, const std::optional<T>& value)
    {
        if (!value)
            m_insertInvoice.bindNull(index);
        else if constexpr (std::is_floating_point_v<T>)
            m_insertInvoice.bindReal(index, *value);
        else
            m_insertInvoice.bindInteger(index, *value);
    }

    // The line's quantity is the group's summed hours, priced at the unit price write chose.
    void insertLine(qint64 arInvoiceID, const TimeLine& line)
    {
        m_insertLine.bindInteger(1, arInvoiceID).bindInteger(2, line.seq);
        m_insertLine.bindReal(3, line.row->totalHours).bindMoney(4, line.unitPrice);
        m_insertLine.bindText(5, line.row->taxCodes);
        m_insertLine.bindInteger(6, line.row->jobID).bindInteger(7, line.row->taskID);
        m_insertLine.exec();
        m_insertLine.reset();
    }

    // Each sheet only while it is still unbilled; false when one was billed or removed meanwhile.
    bool stamp(const QString& invoiceNo, const std::vector<qint64>& timeSheetIDs)
    {
        for (const qint64 id : timeSheetIDs) {
            m_stamp.bindText(1, invoiceNo).bindInteger(2, id);
            const int stamped = m_stamp.exec();
            m_stamp.reset();
            if (stamped != 1)
                return false;
        }
        return true;
    }

    store::Database& m_db;
    const TimeInvoicingRequest& m_request;
    store::Query m_readControl;
    store::Query m_largestID;
    store::Query m_numberInUse;
    store::Query m_saveControl;
    store::Query m_insertInvoice;
    store::Query m_insertLine;
    store::Query m_stamp;
    std::map<int, std::optional<reference::TaxRow>> m_taxes;
};

// If the time sheet lock fails, the control table is closed again, so a failure holds no lock.
bool lockTables(store::TableLocks& locks, store::BusyHandler& busy)
{
    if (!locks.openExclusive(ControlTable, messages::InvoiceControlBusy, busy))
        return false;
    if (!locks.writeLock(TimeSheetTable, messages::TimeSheetsBusy, busy)) {
        locks.close(ControlTable);
        return false;
    }
    return true;
}

// Sections are separated by a blank line ("\r\r"), and each entry starts on its own line.
QString closingMessage(const TimeInvoicingResult& result)
{
    QString text = messages::invoicesCreated(result.created);
    if (!result.notCreated.empty()) {
        text += u"\r\r" + messages::TimeInvoicesNotCreated;
        for (const TimeInvoiceNotCreated& invoice : result.notCreated)
            text += u"\r" + invoice.customerNo + u": " + invoice.reason;
    }
    if (!result.notBilled.empty()) {
        text += u"\r\r" + messages::TimeLinesNotBilled;
        for (const TimeLineNotBilled& line : result.notBilled)
            text += u"\r" + line.customerNo + u", " + line.jobName + u", task " +
                    QString::number(line.taskLineNo) + u": " + line.reason;
    }
    return text;
}

void invoiceAll(store::Database& db, store::BusyHandler& busy, gl::PostingProgress* progress,
                const TimeInvoicingRequest& request, store::GroupLimits limits,
                TimeInvoicingResult& result)
{
    std::vector<TimeRow> rows = selectGroups(db, request);
    // With nothing selected, the run reports zero invoices and does no writing.
    if (rows.empty()) {
        result.outcome = TimeInvoicingResult::Outcome::NothingToBill;
        result.message = messages::invoicesCreated(0);
        return;
    }
    readTimeSheetIDs(db, request, rows);
    // Progress counts groups; each invoice advances it by its row count, whether written, skipped
    // or not due.
    if (progress)
        progress->start(static_cast<int>(rows.size()));
    TimeInvoiceWriter writer(db, request);
    store::PostingBatch batch(db, busy, std::move(limits));
    for (const CustomerRows& invoice : invoicesOf(rows)) {
        std::vector<TimeLineNotBilled> notBilled;
        const store::PostingBatch::Outcome outcome = batch.post([&] {
            // Cleared at the start of every call of the lambda, so the list holds only the lines
            // of the last call.
            notBilled.clear();
            return writer.write(rows, invoice, notBilled);
        });
        // A stop ends the loop, but finish still runs and the result still gets the committed
        // count and message.
        if (outcome == store::PostingBatch::Outcome::Stopped)
            break;
        // A skipped invoice is listed under its customer number, with the batch's reason.
        if (outcome == store::PostingBatch::Outcome::Skipped)
            result.notCreated.push_back(
                TimeInvoiceNotCreated{rows[invoice.first].customerNo, batch.skipReason()});
        result.notBilled.insert(result.notBilled.end(), notBilled.begin(), notBilled.end());
        for (size_t step = 0; progress && step < invoice.count; ++step)
            progress->advance();
    }
    batch.finish();
    // Counts the invoices the batch committed, so not-due and skipped invoices are not included.
    result.created = batch.committed();
    result.message = closingMessage(result);
    if (batch.stopped()) {
        result.outcome = batch.cancelled() ? TimeInvoicingResult::Outcome::Cancelled
                                           : TimeInvoicingResult::Outcome::Failed;
        result.error = batch.error();
        return;
    }
    result.outcome = TimeInvoicingResult::Outcome::Done;
}

// Runs the query and formats each row with `line`; an empty result gives an empty list.
QStringList linesOf(store::Database& db, const QString& sql,
                    const std::function<QString(const store::Query&)>& line)
{
    QStringList lines;
    store::Query read = db.query(sql);
    while (read.next())
        lines << line(read);
    return lines;
}

} // namespace

TimeInvoicingResult invoiceUnbilledTime(store::Database& db, store::BusyHandler& busy,
                                        const company::Company& company,
                                        const TimeInvoicingRequest& request,
                                        gl::PostingProgress* progress, bool timeSheetWindowOpen,
                                        const core::AcceptedWarnings& accepted,
                                        store::GroupLimits limits)
{
    TimeInvoicingResult result;
    // A year or period of 0 is passed as unset to the period check.
    const company::PeriodCheck period = company::checkGLPeriod(
        company, request.period.year == 0 ? std::nullopt : std::optional(request.period.year),
        request.period.period == 0 ? std::nullopt : std::optional(request.period.period),
        company::PeriodEntry::Batch, accepted);
    // A failed period check reports its problem and warning. When the period passed but the time
    // sheet window is open, the problem is the window message instead.
    if (!period.passed() || timeSheetWindowOpen) {
        result.outcome = TimeInvoicingResult::Outcome::Refused;
        result.problem = period.problem;
        result.warning = period.warning;
        if (period.passed())
            result.problem = core::Problem{messages::TimeSheetWindowOpen, QString()};
        return result;
    }
    store::TableLocks locks(db);
    // Failing to get the locks ends the run as cancelled, before anything is read.
    if (!lockTables(locks, busy)) {
        result.outcome = TimeInvoicingResult::Outcome::Cancelled;
        return result;
    }
    // A store error marks the run as failed; the message keeps what closingMessage set, or else
    // reports the invoices created so far.
    try {
        invoiceAll(db, busy, progress, request, std::move(limits), result);
    } catch (const store::StoreError& error) {
        result.outcome = TimeInvoicingResult::Outcome::Failed;
        result.error = error;
        if (result.message.isEmpty())
            result.message = messages::invoicesCreated(result.created);
    }
    return result;
}

std::vector<TimeJobChoice> jobsToInvoice(store::Database& db, std::optional<qint64> customerID)
{
    // The customer placeholder is present only when a customer is given, so the bind is made only
    // then.
    store::Query read = db.query(
        u"SELECT JobID, JobName FROM Job" +
        QString(customerID ? QStringLiteral(" WHERE CustomerID = ?") : QString()) +
        u" ORDER BY JobName COLLATE " + QString::fromLatin1(store::NoCaseCollation) + u", JobID");
    if (customerID)
        read.bindInteger(1, *customerID);
    std::vector<TimeJobChoice> jobs;
    while (read.next())
        jobs.push_back(TimeJobChoice{read.integer(0), read.text(1)});
    return jobs;
}

bool timeJobExists(store::Database& db, qint64 jobID)
{
    store::Query read = db.query(QStringLiteral("SELECT 1 FROM Job WHERE JobID = ?"));
    read.bindInteger(1, jobID);
    return read.next();
}

// Groups sheets by an invoice number that no AR invoice carries: three such sheets give "3 time
// sheet(s) billed on invoice N, which does not exist".
QStringList timeSheetsBilledOnMissingInvoices(store::Database& db)
{
    return linesOf(db,
                   QStringLiteral("SELECT T.InvoiceNo, count(*) FROM TimeSht T WHERE T.InvoiceNo "
                                  "IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ARInv I WHERE "
                                  "I.InvoiceNo = T.InvoiceNo) GROUP BY T.InvoiceNo"),
                   [](const store::Query& read) {
                       return QStringLiteral(
                                  "%1 time sheet(s) billed on invoice %2, which does not exist")
                           .arg(read.integer(1))
                           .arg(read.text(0));
                   });
}

// Compares, for each time invoice and task, the summed line quantity with the summed hours of the
// sheets stamped with that invoice number. Both directions are tested, so a gap of more than a
// millionth either way is reported: 8 billed against 7.5 stamped produces a line.
QStringList timeLinesDifferingFromStampedHours(store::Database& db)
{
    // Hours are summed in whatever order the store takes them: a difference beneath a millionth
    // of an hour is the sum's rounding, not a sheet billed twice or missed.
    return linesOf(
        db,
        QStringLiteral(
            "SELECT I.InvoiceNo, D.TaskID, D.Quantity, COALESCE((SELECT SUM(T.Hours) FROM "
            "TimeSht T WHERE T.InvoiceNo = I.InvoiceNo AND T.TaskID = D.TaskID), 0) FROM ARInv I "
            "INNER JOIN (SELECT ARInvoiceID, TaskID, SUM(Quantity) Quantity FROM ARInvDet WHERE "
            "TaskID IS NOT NULL GROUP BY ARInvoiceID, TaskID) D ON D.ARInvoiceID = I.ARInvoiceID "
            "WHERE I.TimeInvoice = 1 AND (D.Quantity - COALESCE((SELECT SUM(T.Hours) FROM "
            "TimeSht T WHERE T.InvoiceNo = I.InvoiceNo AND T.TaskID = D.TaskID), 0) > 0.000001 OR "
            "COALESCE((SELECT SUM(T.Hours) FROM TimeSht T WHERE T.InvoiceNo = I.InvoiceNo AND "
            "T.TaskID = D.TaskID), 0) - D.Quantity > 0.000001)"),
        [](const store::Query& read) {
            return QStringLiteral("Time invoice %1 bills %2 hours of task %3, its time sheets %4")
                .arg(read.text(0))
                .arg(read.real(2))
                .arg(read.integer(1))
                .arg(read.real(3));
        });
}

} // namespace ar
