// Invoices unbilled time sheets through the invoicing run and the same work through plain
// sqlite3_* code: the grouped selection and the sheets behind each group read once, then per
// customer in a savepoint of its own ARInvCtl read, the number checked against the invoices in
// use and the control row saved, the invoice and its lines inserted and every sheet stamped by its
// TimeSheetID, in the same groups (250 invoices or 250 ms to a commit), the same pragmas and a new
// books file with the same sheets for each side and run. Prints the median of each and the ratio.
//
//   bench_time_invoicing [--sheets N] [--customers C] [--runs R] [--max-ratio X] [--dir DIR]

#include "BenchSupport.h"
#include "Company.h"
#include "Database.h"
#include "NeverBusy.h"
#include "PlainSqlite.h"
#include "Query.h"
#include "TableLocks.h"
#include "TimeInvoicing.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace {

using namespace bench::plain;

// Builds books of unbilled time sheets and times the program's invoicing run,
// ar::invoiceUnbilledTime, against throughPlainSqlite, which repeats the same work by hand. That
// work is the grouped selection, then the sheet ids mapped to their groups, then per customer one
// savepoint holding the control-row update, the invoice, its lines and the sheet stamps, committed
// in batches. bench::timeSides asks booksWithSheets for a new file for each side and run, and
// reportSides prints the figures and applies --max-ratio. TasksPerCustomer ties the ids together:
// customer c owns tasks 1 + 2c and 2 + 2c, both when the tasks are made and when the sheets are
// made.
constexpr int TasksPerCustomer = 2;
// The plain code writes the same date as the literal '2026-06-30' in its binds.
const QDate CutOff(2026, 6, 30);

// Customers taxed G 5%, each with one job of two tasks (Consulting 75.00, Design 60.00, the
// first with an override of 90.00 on every third customer) and `sheets` / `customers` sheets of
// quarter hours in the first half of the year, a few after the cut-off.
QString booksWithSheets(const QTemporaryDir& dir, int run, const char* kind, int sheets,
                        int customers)
{
    // The control row starts at invoice id 1 and number 10001; the first invoice of both sides is
    // drawn from it.
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QString::fromLatin1(kind)).arg(run));
    auto db = store::Database::create(path);
    store::Transaction transaction(*db);
    db->execute(QStringLiteral(
        "INSERT INTO Company (CompanyNo, CompanyName, FiscalYear) VALUES (1, 'Bench', 2026);"
        "INSERT INTO Tax (TaxID, TaxName, Rate, TaxCode, TaxDescription, TaxGLAccountID) "
        "VALUES (1, 'GST', 5, 'G', 'GST', 4);"
        "INSERT INTO Employee (EmployeeID, EmployeeName) VALUES (1, 'Ann');"
        "INSERT INTO TaskType (TaskTypeID, TypeName, Rate, TaxCodes, SalesGLAccountID) VALUES "
        "(1, 'Consulting', 750000, 'G', 3), (2, 'Design', 600000, 'G', 3);"
        "INSERT INTO ARInvCtl (NextInvoiceID, NextInvoiceNo) VALUES (1, 10001)"));
    store::Query customer = db->query(
        QStringLiteral("INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID, "
                       "Tax1ID) VALUES (?, ?, ?, 1, 1)"));
    store::Query job =
        db->query(QStringLiteral("INSERT INTO Job (JobID, JobName, CustomerID) VALUES (?, ?, ?)"));
    store::Query task =
        db->query(QStringLiteral("INSERT INTO Task (JobID, TaskID, LineNo, TaskName, TaskTypeID, "
                                 "RateOverride) VALUES (?, ?, ?, 'Task', ?, ?)"));
    // Customer c gets id 10000 + c, job 1 + c and a name padded to five digits, so name order
    // follows c. For c = 3, tasks 7 (Consulting) and 8 (Design) are made, and task 7 carries the
    // 90.00 override because 3 % 3 = 0.
    for (int c = 0; c < customers; ++c) {
        customer.bindInteger(1, 10000 + c)
            .bindText(2, QString::number(1001 + c))
            .bindText(3, QStringLiteral("Customer %1").arg(c, 5, 10, QLatin1Char('0')));
        customer.exec();
        customer.reset();
        job.bindInteger(1, 1 + c)
            .bindText(2, QStringLiteral("Job %1").arg(c))
            .bindInteger(3, 10000 + c);
        job.exec();
        job.reset();
        for (int t = 0; t < TasksPerCustomer; ++t) {
            task.bindInteger(1, 1 + c).bindInteger(2, 1 + c * TasksPerCustomer + t);
            task.bindInteger(3, 1 + t).bindInteger(4, 1 + t);
            if (t == 0 && c % 3 == 0)
                task.bindMoney(5, core::Money::fromTenThousandths(900000));
            else
                task.bindNull(5);
            task.exec();
            task.reset();
        }
    }
    store::Query sheet = db->query(QStringLiteral(
        "INSERT INTO TimeSht (CustomerID, JobID, TaskID, EmployeeID, WorkDate, Hours) VALUES (?, "
        "?, ?, 1, ?, ?)"));
    // A fixed seed makes the sheets identical for every run and both sides.
    quint32 seed = 4711;
    for (int s = 0; s < sheets; ++s) {
        seed = seed * 1103515245u + 12345u;
        // Customers take sheets in turn, so with the defaults each of the 500 customers gets 100
        // sheets.
        const int c = s % customers;
        // The task comes from the upper bits of the seed. seed >> 16 stays below 65536, so the
        // cast never goes negative.
        const int t = static_cast<int>(seed >> 16) % TasksPerCustomer;
        // (seed >> 8) % 32 gives 0..31 quarters, so the hours run from 0.25 to 8.00 in quarter
        // steps.
        const double hours = 0.25 * (1 + static_cast<int>(seed >> 8) % 32);
        // One sheet in fifty falls after the cut-off.
        const QDate day =
            (s / customers) % 50 == 49 ? QDate(2026, 7, 2) : QDate(2026, 1 + s % 6, 1 + s % 28);
        sheet.bindInteger(1, 10000 + c).bindInteger(2, 1 + c);
        sheet.bindInteger(3, 1 + c * TasksPerCustomer + t);
        sheet.bindDate(4, day).bindReal(5, hours);
        sheet.exec();
        sheet.reset();
    }
    transaction.commit();
    return path;
}

// Expects exactly one invoice per customer, which holds when every customer has at least one sheet
// on or before the cut-off. A different count prints the run's message and ends with 2, so no time
// is reported.
double throughInvoicingRun(const QString& path, int expected)
{
    QElapsedTimer timer;
    timer.start();
    auto db = store::Database::open(path);
    company::Company company;
    company.fiscalYear = 2026;
    ar::TimeInvoicingRequest request;
    request.cutOffDate = CutOff;
    request.invoiceDate = CutOff;
    request.period = core::GLPeriod{2026, 6};
    bench::NeverBusy busy;
    const ar::TimeInvoicingResult result = ar::invoiceUnbilledTime(*db, busy, company, request);
    if (result.created != expected) {
        std::fprintf(stderr, "created %d of %d: %s\n", result.created, expected,
                     result.message.toUtf8().constData());
        std::exit(2);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The program's name order on the ASCII names of the bench: case-insensitive bytes.
int asciiNoCase(void*, int length1, const void* text1, int length2, const void* text2)
{
    const auto* a = static_cast<const unsigned char*>(text1);
    const auto* b = static_cast<const unsigned char*>(text2);
    const int common = std::min(length1, length2);
    for (int i = 0; i < common; ++i) {
        // Only A–Z are folded by adding 32; every other byte, including those above 127, is
        // compared as it is.
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // On an equal common prefix the shorter text sorts first: "abc" < "abcd".
    return length1 == length2 ? 0 : (length1 < length2 ? -1 : 1);
}

// One row of the grouped selection, which becomes one invoice line. It holds the customer, job and
// task key, the summed hours, and the price: the task's override when set, else the task type's
// rate. sheets is filled afterwards with the TimeSheetIDs the line covers, in id order.
struct Group {
    sqlite3_int64 customerID = 0;
    sqlite3_int64 jobID = 0;
    sqlite3_int64 taskID = 0;
    bool hasDisc = false;
    double discPC = 0;
    sqlite3_int64 netDays = 0;
    sqlite3_int64 tax1ID = 0;
    sqlite3_int64 price = 0; // ten-thousandths
    std::string taxCodes;
    double hours = 0;
    std::vector<sqlite3_int64> sheets;
};

// Both queries share these joins and this filter, so the sheet ids always fall within the same set
// that was grouped. The placeholder is the cut-off date, and InvoiceNo IS NULL selects only
// unbilled sheets.
const char* const Joins =
    " FROM TimeSht T INNER JOIN Customer C ON T.CustomerID = C.CustomerID "
    "INNER JOIN Job J ON T.JobID = J.JobID INNER JOIN Task K ON T.TaskID = K.TaskID "
    "INNER JOIN TaskType TT ON K.TaskTypeID = TT.TaskTypeID "
    "WHERE T.InvoiceNo IS NULL AND T.WorkDate BETWEEN '1900-01-01' AND ?";

// The order starts with customer name, number and id, so all rows of one customer come out next to
// each other. The invoice loop relies on that to cut each customer's run. UNICODE_NOCASE must be
// registered before this prepare.
std::vector<Group> selectGroups(sqlite3* db)
{
    sqlite3_stmt* groups = prepare(
        db, std::string("SELECT T.CustomerID, T.JobID, T.TaskID, C.CustomerNo, C.DiscPC, "
                        "C.DiscDays, C.NetDays, C.COD, C.Tax1ID, C.Tax2ID, C.Tax1ExemptionNo, "
                        "C.Tax2ExemptionNo, J.JobName, K.LineNo, K.RateOverride, TT.Rate, "
                        "TT.TaxCodes, SUM(T.Hours) TotalHours") +
                Joins +
                " GROUP BY C.CustomerName, C.CustomerNo, T.CustomerID, J.JobName, T.JobID, "
                "K.LineNo, T.TaskID, C.DiscPC, C.DiscDays, C.NetDays, C.COD, C.Tax1ID, C.Tax2ID, "
                "C.Tax1ExemptionNo, C.Tax2ExemptionNo, K.RateOverride, TT.Rate, TT.TaxCodes "
                "ORDER BY C.CustomerName COLLATE UNICODE_NOCASE, C.CustomerNo, T.CustomerID, "
                "J.JobName COLLATE UNICODE_NOCASE, T.JobID, K.LineNo, T.TaskID");
    sqlite3_bind_text(groups, 1, "2026-06-30", -1, SQLITE_STATIC);
    std::vector<Group> rows;
    while (sqlite3_step(groups) == SQLITE_ROW) {
        Group g;
        g.customerID = sqlite3_column_int64(groups, 0);
        g.jobID = sqlite3_column_int64(groups, 1);
        g.taskID = sqlite3_column_int64(groups, 2);
        g.hasDisc = sqlite3_column_type(groups, 4) != SQLITE_NULL;
        g.discPC = sqlite3_column_double(groups, 4);
        g.netDays = sqlite3_column_int64(groups, 6);
        g.tax1ID = sqlite3_column_int64(groups, 8);
        // Column 14 is RateOverride and 15 is TT.Rate: customer 3's Consulting task prices at
        // 900000 (90.00) and other Consulting tasks at 750000.
        g.price = sqlite3_column_type(groups, 14) != SQLITE_NULL ? sqlite3_column_int64(groups, 14)
                                                                 : sqlite3_column_int64(groups, 15);
        const unsigned char* codes = sqlite3_column_text(groups, 16);
        // A NULL TaxCodes becomes an empty string, which avoids building a std::string from a null
        // pointer.
        g.taxCodes = codes ? reinterpret_cast<const char*>(codes) : "";
        g.hours = sqlite3_column_double(groups, 17);
        rows.push_back(std::move(g));
    }
    sqlite3_finalize(groups);
    // The map holds pointers into rows. rows is not grown after this point, so they stay valid
    // until it is returned.
    std::map<std::tuple<sqlite3_int64, sqlite3_int64, sqlite3_int64>, Group*> byKey;
    for (Group& g : rows)
        byKey[{g.customerID, g.jobID, g.taskID}] = &g;
    sqlite3_stmt* ids = prepare(db, std::string("SELECT T.TimeSheetID, T.CustomerID, T.JobID, "
                                                "T.TaskID") +
                                        Joins + " ORDER BY T.TimeSheetID");
    sqlite3_bind_text(ids, 1, "2026-06-30", -1, SQLITE_STATIC);
    while (sqlite3_step(ids) == SQLITE_ROW) {
        const auto found = byKey.find({sqlite3_column_int64(ids, 1), sqlite3_column_int64(ids, 2),
                                       sqlite3_column_int64(ids, 3)});
        // A sheet whose key has no group is skipped.
        if (found != byKey.end())
            found->second->sheets.push_back(sqlite3_column_int64(ids, 0));
    }
    sqlite3_finalize(ids);
    return rows;
}

double throughPlainSqlite(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = open(path);
    // SQLite refuses to prepare the ORDER BY in selectGroups unless a collation of this name
    // exists on the connection, so it is registered first.
    sqlite3_create_collation_v2(db, "UNICODE_NOCASE", SQLITE_UTF8, nullptr, asciiNoCase, nullptr);
    const std::vector<Group> rows = selectGroups(db);
    double taxRate = 0;
    // Rate is a percentage (5 in these books) and is read once for all invoices.
    sqlite3_stmt* tax = prepare(db, "SELECT Rate, TaxCode FROM Tax WHERE TaxID = 1");
    if (sqlite3_step(tax) == SQLITE_ROW)
        taxRate = sqlite3_column_double(tax, 0);
    sqlite3_finalize(tax);

    // Every statement is prepared once here and reused for every customer, then finalized together
    // at the end.
    sqlite3_stmt* begin = prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = prepare(db, "COMMIT");
    sqlite3_stmt* savepoint = prepare(db, "SAVEPOINT document");
    sqlite3_stmt* release = prepare(db, "RELEASE document");
    sqlite3_stmt* control = prepare(db, "SELECT NextInvoiceID, NextInvoiceNo FROM ARInvCtl");
    sqlite3_stmt* largest = prepare(db, "SELECT max(ARInvoiceID) FROM ARInv");
    sqlite3_stmt* inUse = prepare(db, "SELECT 1 FROM ARInv WHERE InvoiceNo = ?");
    sqlite3_stmt* saveControl =
        prepare(db, "UPDATE ARInvCtl SET NextInvoiceID = ?, NextInvoiceNo = ?");
    sqlite3_stmt* invoice = prepare(
        db, "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
            "Owing, DiscPC, DiscDays, NetDays, COD, GLPeriod, GLYear, Printed, Posted, Tax1ID, "
            "Tax2ID, Tax1Code, Tax2Code, Tax1Rate, Tax2Rate, TaxableAmount1, TaxableAmount2, "
            "TaxableAmount3, TaxableAmtCode1, TaxableAmtCode2, TaxableAmtCode3, TimeInvoice) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "1)");
    sqlite3_stmt* line = prepare(db, "INSERT INTO ARInvDet (ARInvoiceID, Seq, Quantity, "
                                     "UnitPrice, TaxCodes, JobID, TaskID) VALUES (?, ?, ?, ?, ?, "
                                     "?, ?)");
    sqlite3_stmt* stamp =
        prepare(db, "UPDATE TimeSht SET InvoiceNo = ? WHERE TimeSheetID = ? AND InvoiceNo IS NULL");

    run(db, begin);
    long long groupStart = milliseconds();
    int inGroup = 0;
    // [first, end) is one customer's run of groups; with two tasks, a customer has one or two
    // lines.
    for (size_t first = 0; first < rows.size();) {
        size_t end = first;
        while (end < rows.size() && rows[end].customerID == rows[first].customerID)
            ++end;
        // Each customer's writes sit in a savepoint of their own, nested in the open batch
        // transaction and released at the end of the customer.
        run(db, savepoint);
        sqlite3_int64 taxable = 0;
        std::vector<sqlite3_int64> amounts;
        for (size_t i = first; i < end; ++i) {
            // Quarter hours at whole cents: the extension needs no rounding.
            const sqlite3_int64 amount =
                std::llround(rows[i].hours * static_cast<double>(rows[i].price));
            amounts.push_back(amount);
            taxable += amount;
        }
        // With a rate of 5 the fraction passed is 0.05; the invoice total is the taxable amount
        // plus that tax.
        const sqlite3_int64 tax1 = converted(taxable, taxRate / 100);
        const sqlite3_int64 total = taxable + tax1;

        // The control row is read again for every customer, so it sees the numbers the previous
        // customer saved inside the same transaction.
        mustBeOk(sqlite3_step(control), db);
        sqlite3_int64 nextID = sqlite3_column_int64(control, 0);
        sqlite3_int64 nextNo = sqlite3_column_int64(control, 1);
        sqlite3_reset(control);
        mustBeOk(sqlite3_step(largest), db);
        if (sqlite3_column_type(largest, 0) != SQLITE_NULL)
            nextID = std::max(nextID, sqlite3_column_int64(largest, 0) + 1);
        sqlite3_reset(largest);
        // A number outside 1001..10000000 restarts at 10001.
        if (nextNo < 1001 || nextNo > 10000000)
            nextNo = 10001;
        // Steps past every number an existing invoice already uses. For example, if 10001 and
        // 10002 are taken, the loop stops at 10003.
        for (;;) {
            const std::string text = std::to_string(nextNo);
            sqlite3_bind_text(inUse, 1, text.c_str(), -1, SQLITE_TRANSIENT);
            const bool used = sqlite3_step(inUse) == SQLITE_ROW;
            sqlite3_reset(inUse);
            if (!used)
                break;
            ++nextNo;
        }
        // The next id and number are saved before the invoice is inserted, within the same
        // savepoint.
        sqlite3_bind_int64(saveControl, 1, nextID + 1);
        sqlite3_bind_int64(saveControl, 2, nextNo + 1);
        run(db, saveControl);

        const Group& customer = rows[first];
        const std::string invoiceNo = std::to_string(nextNo);
        sqlite3_bind_int64(invoice, 1, nextID);
        sqlite3_bind_int64(invoice, 2, customer.customerID);
        sqlite3_bind_text(invoice, 3, invoiceNo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(invoice, 4, "2026-06-30", -1, SQLITE_STATIC);
        sqlite3_bind_int64(invoice, 5, total);
        sqlite3_bind_int64(invoice, 6, total);
        // These are DiscPC, DiscDays, NetDays, Tax2ID, Tax2Code, Tax2Rate, the second and third
        // taxable amounts and their codes.
        for (int column : {7, 8, 9, 14, 16, 18, 20, 21, 23, 24})
            sqlite3_bind_null(invoice, column);
        sqlite3_bind_int(invoice, 10, 0);
        sqlite3_bind_int(invoice, 11, 6);
        sqlite3_bind_int(invoice, 12, 2026);
        sqlite3_bind_int64(invoice, 13, customer.tax1ID);
        sqlite3_bind_text(invoice, 15, "G", -1, SQLITE_STATIC);
        sqlite3_bind_double(invoice, 17, taxRate);
        sqlite3_bind_int64(invoice, 19, taxable);
        sqlite3_bind_text(invoice, 22, "G", -1, SQLITE_STATIC);
        run(db, invoice);
        // Clearing leaves the next customer's invoice starting from NULLs in every placeholder.
        sqlite3_clear_bindings(invoice);
        for (size_t i = first; i < end; ++i) {
            const Group& g = rows[i];
            sqlite3_bind_int64(line, 1, nextID);
            // Seq numbers the lines from 1 within each invoice.
            sqlite3_bind_int64(line, 2, static_cast<sqlite3_int64>(i - first + 1));
            sqlite3_bind_double(line, 3, g.hours);
            sqlite3_bind_int64(line, 4, g.price);
            sqlite3_bind_text(line, 5, g.taxCodes.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(line, 6, g.jobID);
            sqlite3_bind_int64(line, 7, g.taskID);
            run(db, line);
            for (const sqlite3_int64 sheet : g.sheets) {
                sqlite3_bind_text(stamp, 1, invoiceNo.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(stamp, 2, sheet);
                run(db, stamp);
                // The update matches only a sheet that is still unbilled, so anything but one
                // changed row means the sheet was already stamped or is missing. The run then ends
                // with 2.
                if (sqlite3_changes(db) != 1) {
                    std::fprintf(stderr, "sheet %lld was not stamped\n",
                                 static_cast<long long>(sheet));
                    std::exit(2);
                }
            }
        }
        run(db, release);
        // A batch is committed after 250 invoices or 250 ms since the last commit, whichever comes
        // first, and a new one begins at once.
        if (++inGroup >= 250 || milliseconds() - groupStart >= 250) {
            run(db, commit);
            run(db, begin);
            inGroup = 0;
            groupStart = milliseconds();
        }
        first = end;
    }
    // The begin after each batch commit always leaves a transaction open, so this commit always
    // closes the last, partial batch.
    run(db, commit);
    for (sqlite3_stmt* statement : {begin, commit, savepoint, release, control, largest, inUse,
                                    saveControl, invoice, line, stamp})
        sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

// The defaults are 50000 sheets, 500 customers and 3 runs.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(50000, 3);
    int customers = 500;
    bench::parseOptions(
        QCoreApplication::arguments(),
        QStringLiteral("Invoices unbilled time sheets through the invoicing run and through plain "
                       "sqlite3 code with the same durability."),
        {{QStringLiteral("--sheets"), QStringLiteral("N"), QStringLiteral("unbilled time sheets"),
          &arguments.count},
         {QStringLiteral("--customers"), QStringLiteral("C"),
          QStringLiteral("customers the sheets belong to"), &customers},
         bench::runsOption(arguments),
         bench::maxRatioOption(arguments, QStringLiteral("exit 1 above X times the plain figure")),
         bench::directoryOption(arguments)});
    QTemporaryDir dir =
        arguments.directory.isEmpty()
            ? QTemporaryDir()
            : QTemporaryDir(arguments.directory + QStringLiteral("/bench_time_invoicing-XXXXXX"));
    const int sheets = arguments.count;
    const std::vector<bench::Side> sides = {
        {"invoicing run:",
         [&](const QString& file) {
             // Passes the customer count as the number of invoices the run must create.
             return throughInvoicingRun(file, customers);
         }},
        {"plain sqlite, grouped:",
         [&](const QString& file) {
             return throughPlainSqlite(file);
         }},
    };
    // Each side of each run gets new books with the same sheets from booksWithSheets.
    const auto times = bench::timeSides(
        arguments.runs,
        [&](int run, const char* side) {
            return booksWithSheets(dir, run, side, sheets, customers);
        },
        sides);
    return bench::reportSides(
        QStringLiteral("invoice %1 unbilled time sheets of %2 customers, median of %3 runs")
            .arg(sheets)
            .arg(customers)
            .arg(arguments.runs),
        sides, times, arguments.maxRatio, 0);
}
