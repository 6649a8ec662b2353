// Posts AP cheques of 3 applications through the posting run and the same work through plain
// sqlite3_* code (each cheque read again in a savepoint of its own, each invoice it pays read and
// its paid amount, discount and owing written, the cheque marked posted, the vendor's balance
// lowered, JVCtl advanced, the voucher header and its control, bank, discount and exchange
// lines), the same pragmas, a new books file with the same cheques for each side and run. Plain
// code runs twice: in the same groups as the run (250 cheques or 250 ms to a commit), and with
// one commit per cheque, to show the gain. Prints the median of each, the ratio and the gain.
//
//   bench_ap_cheque_posting [--cheques N] [--runs R] [--max-ratio X] [--min-gain G]
//                           [--sample S] [--dir DIR]
// The options are those of bench_ap_posting.

#include "APChequePosting.h"
#include "BenchSupport.h"
#include "Database.h"
#include "NeverBusy.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char Description[] =
    "Posts AP cheques of 3 applications through the posting run and through plain sqlite3 code "
    "with the same durability; prints every run, the medians and the ratio.";

constexpr int ApplicationsPerCheque = 3;
constexpr int Vendors = 200;
constexpr int BankAccount = 1;
constexpr int ControlAccount = 2;
constexpr int DiscountAccount = 3;
constexpr int GainLossAccount = 4;

// Books with four accounts, two currencies (rate 0 and rate 1.37) with a bank each, vendors in
// both, and `count` numbered cheques each paying three posted invoices of its vendor: the first
// completes its invoice within the discount date, the others pay part.
QString booksWithCheques(const QTemporaryDir& dir, int run, const char* kind, int count)
{
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QString::fromLatin1(kind)).arg(run));
    auto db = store::Database::create(path);
    store::Transaction transaction(*db);
    db->execute(QStringLiteral(
        "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
        "(1, '1000', 'Bank', 1), (2, '2000', 'Payables', 2), (3, '4100', 'Discounts', 3), "
        "(4, '7900', 'Exchange', 4);"
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, APGLAccountID, "
        "APDiscGLAccountID, GainLossExchangeGLAccntID) VALUES (1, 'Home', 0, 2, 3, NULL), "
        "(2, 'Away', 1.37, 2, 3, 4);"
        "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
        "(1, 'Home Bank', 1, 1), (2, 'Away Bank', 2, 1)"));
    store::Query vendor = db->query(QStringLiteral(
        "INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID) VALUES (?, ?, ?, ?)"));
    for (int v = 0; v < Vendors; ++v) {
        vendor.bindInteger(1, 10000 + v)
            .bindText(2, QString::number(1001 + v))
            .bindText(3, QStringLiteral("Vendor %1").arg(v))
            .bindInteger(4, 1 + v % 2);
        vendor.exec();
        vendor.reset();
    }
    store::Query invoice = db->query(QStringLiteral(
        "INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, InvoiceDate, DueDate, DiscountDate, "
        "InvoiceAmount, DiscountAmount, DiscountTaken, Owing, GLYear, GLPeriod, Posted) "
        "VALUES (?, ?, ?, '2026-03-01', '2026-03-31', '2026-03-20', ?, ?, 0, ?, 2026, 3, 1)"));
    store::Query cheque = db->query(QStringLiteral(
        "INSERT INTO APCheq (ChequeID, ChequeNo, VendorID, BankID, ChequeDate, GLYear, GLPeriod, "
        "ChequeAmount, Void, Posted, Reconciled) VALUES (?, ?, ?, ?, '2026-03-15', 2026, ?, ?, "
        "0, 0, 0)"));
    store::Query application = db->query(QStringLiteral(
        "INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, PaymentAmount) VALUES (?, ?, ?, ?)"));
    quint32 seed = 12345;
    qint64 invoiceID = 0;
    for (int c = 1; c <= count; ++c) {
        const int vendorIndex = c % Vendors;
        qint64 total = 0;
        for (int seq = 1; seq <= ApplicationsPerCheque; ++seq) {
            seed = seed * 1103515245u + 12345u;
            const qint64 amount = static_cast<qint64>(seed % 100000 + 100) * 100;
            const qint64 discount = amount / 50 / 100 * 100;
            // The first pays its invoice less the discount; the others half of theirs.
            const qint64 payment = seq == 1 ? amount - discount : amount / 2 / 100 * 100;
            ++invoiceID;
            invoice.bindInteger(1, invoiceID)
                .bindInteger(2, 10000 + vendorIndex)
                .bindText(3, QStringLiteral("INV-%1").arg(invoiceID))
                .bindMoney(4, core::Money::fromTenThousandths(amount))
                .bindMoney(5, core::Money::fromTenThousandths(discount))
                .bindMoney(6, core::Money::fromTenThousandths(amount));
            invoice.exec();
            invoice.reset();
            application.bindInteger(1, c).bindInteger(2, seq).bindInteger(3, invoiceID);
            application.bindMoney(4, core::Money::fromTenThousandths(payment));
            application.exec();
            application.reset();
            total += payment;
        }
        cheque.bindInteger(1, c)
            .bindInteger(2, 100000 + c)
            .bindInteger(3, 10000 + vendorIndex)
            .bindInteger(4, 1 + vendorIndex % 2)
            .bindInteger(5, 1 + c % 12)
            .bindMoney(6, core::Money::fromTenThousandths(total));
        cheque.exec();
        cheque.reset();
    }
    transaction.commit();
    return path;
}

double throughPostingRun(const QString& path, int expected)
{
    QElapsedTimer timer;
    timer.start();
    auto db = store::Database::open(path);
    bench::NeverBusy busy;
    const gl::PostingResult result = ap::postAPCheques(*db, busy, nullptr, false);
    if (result.posted != expected) {
        std::fprintf(stderr, "posted %d of %d: %s\n", result.posted, expected,
                     result.message.toUtf8().constData());
        std::exit(2);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void mustBeOk(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    mustBeOk(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db);
    return statement;
}

void run(sqlite3* db, sqlite3_stmt* statement)
{
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    mustBeOk(rc, db);
    sqlite3_reset(statement);
}

sqlite3_int64 firstInteger(sqlite3* db, sqlite3_stmt* statement, bool* found = nullptr)
{
    const int rc = sqlite3_step(statement);
    mustBeOk(rc, db);
    const bool hasRow = rc == SQLITE_ROW;
    const sqlite3_int64 value = hasRow ? sqlite3_column_int64(statement, 0) : 0;
    if (found)
        *found = hasRow;
    sqlite3_reset(statement);
    return value;
}

// The same rounding as the run: halves away from zero on R x A x 100, in cents.
sqlite3_int64 converted(sqlite3_int64 amount, double rate)
{
    if (rate == 0 || rate == 1)
        return amount;
    const double cents = rate * (static_cast<double>(amount) / 10000) * 100;
    const double whole = std::trunc(cents);
    const double rounded = cents > 0 ? (std::trunc(cents + 0.5) > whole ? whole + 1 : whole)
                                     : (std::trunc(cents - 0.5) >= whole ? whole : whole - 1);
    return static_cast<sqlite3_int64>(std::llround(rounded / 100 * 10000));
}

qint64 milliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

enum class Commits { Grouped, PerCheque };

struct Cheque {
    sqlite3_int64 id;
    sqlite3_int64 chequeNo;
    sqlite3_int64 vendorID;
    int bankID;
    std::string date;
    int year;
    int period;
    sqlite3_int64 amount;
    double rate;
};

struct PaidInvoice {
    sqlite3_int64 id;
    sqlite3_int64 invoiceAmount;
    sqlite3_int64 paid;
    sqlite3_int64 discount;
    std::string discountDate;
    bool taken;
};

// `sample` > 0: only the first `sample` cheques are posted and the time is scaled to all.
double throughPlainSqlite(const QString& path, Commits commits, int sample = 0)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    mustBeOk(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        db);
    sqlite3_busy_timeout(db, 5000);
    mustBeOk(sqlite3_exec(db,
                          "PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE; "
                          "PRAGMA synchronous=FULL",
                          nullptr, nullptr, nullptr),
             db);
    std::vector<sqlite3_int64> ids;
    sqlite3_stmt* unposted =
        prepare(db, "SELECT ChequeID FROM APCheq WHERE coalesce(Posted, 0) = 0 AND ChequeNo IS "
                    "NOT NULL ORDER BY ChequeID");
    while (sqlite3_step(unposted) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(unposted, 0));
    sqlite3_finalize(unposted);
    const double all = static_cast<double>(ids.size());
    if (sample > 0 && static_cast<size_t>(sample) < ids.size())
        ids.resize(static_cast<size_t>(sample));
    const double scale = ids.empty() ? 1.0 : all / static_cast<double>(ids.size());
    std::map<int, double> rates;
    sqlite3_stmt* currencies = prepare(db, "SELECT CurrencyID, ExchangeRate FROM Currency");
    while (sqlite3_step(currencies) == SQLITE_ROW)
        rates[sqlite3_column_int(currencies, 0)] = sqlite3_column_double(currencies, 1);
    sqlite3_finalize(currencies);

    sqlite3_stmt* begin = prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = prepare(db, "COMMIT");
    sqlite3_stmt* savepoint = prepare(db, "SAVEPOINT document");
    sqlite3_stmt* release = prepare(db, "RELEASE document");
    sqlite3_stmt* read = prepare(
        db, "SELECT C.ChequeNo, C.VendorID, C.BankID, C.ChequeDate, C.GLYear, C.GLPeriod, "
            "C.ChequeAmount, coalesce(C.Void, 0), V.VendorID, V.CurrencyID, V.VendorNo "
            "FROM APCheq C LEFT JOIN Vendor V ON V.VendorID = C.VendorID "
            "WHERE C.ChequeID = ? AND coalesce(C.Posted, 0) = 0 AND C.ChequeNo IS NOT NULL");
    sqlite3_stmt* lines = prepare(
        db, "SELECT APInvoiceID, PaymentAmount FROM APInvChq WHERE ChequeID = ? ORDER BY Seq");
    sqlite3_stmt* readInvoice =
        prepare(db, "SELECT InvoiceAmount, PaidAmount, DiscountAmount, DiscountDate, "
                    "coalesce(DiscountTaken, 0) FROM APInv WHERE APInvoiceID = ?");
    sqlite3_stmt* posted =
        prepare(db, "UPDATE APCheq SET Posted = 1 WHERE ChequeID = ? AND coalesce(Posted, 0) = 0");
    sqlite3_stmt* payInvoice = prepare(
        db, "UPDATE APInv SET PaidAmount = ?, DiscountTaken = ?, Owing = ? WHERE APInvoiceID = ?");
    sqlite3_stmt* addBalance =
        prepare(db, "UPDATE VBalance SET Balance = coalesce(Balance, 0) + ? WHERE VendorID = ?");
    sqlite3_stmt* newBalance =
        prepare(db, "INSERT INTO VBalance (VendorID, Balance) VALUES (?, ?)");
    sqlite3_stmt* control = prepare(db, "SELECT rowid, NextJVID, NextJVNumber FROM JVCtl");
    sqlite3_stmt* newControl =
        prepare(db, "INSERT INTO JVCtl (NextJVID, NextJVNumber) VALUES (0, 0)");
    sqlite3_stmt* maxJVID = prepare(db, "SELECT max(JVID) FROM JV");
    sqlite3_stmt* used =
        prepare(db, "SELECT 1 FROM JV WHERE GLYear = ? AND GLPeriod = ? AND JVNumber = ? LIMIT 1");
    sqlite3_stmt* saveControl =
        prepare(db, "UPDATE JVCtl SET NextJVID = ?, NextJVNumber = ? WHERE rowid = ?");
    sqlite3_stmt* header = prepare(
        db, "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
            "TransDescription, VendorID, ChequeID, JVAmount, Posted, AutoReverse) "
            "VALUES (?, ?, ?, ?, 'AP', 'Chq', ?, ?, ?, ?, ?, 0, 0)");
    sqlite3_stmt* jvLine =
        prepare(db, "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)");

    struct Line {
        int seq;
        int account;
        sqlite3_int64 amount;
    };
    std::vector<Line> voucher;
    std::vector<PaidInvoice> invoices;
    int inGroup = 0;
    qint64 groupStart = milliseconds();
    if (commits == Commits::Grouped)
        run(db, begin);
    for (const sqlite3_int64 id : ids) {
        if (commits == Commits::PerCheque)
            run(db, begin);
        run(db, savepoint);
        sqlite3_bind_int64(read, 1, id);
        mustBeOk(sqlite3_step(read), db);
        const Cheque cheque{id,
                            sqlite3_column_int64(read, 0),
                            sqlite3_column_int64(read, 1),
                            sqlite3_column_int(read, 2),
                            reinterpret_cast<const char*>(sqlite3_column_text(read, 3)),
                            sqlite3_column_int(read, 4),
                            sqlite3_column_int(read, 5),
                            sqlite3_column_int64(read, 6),
                            rates[sqlite3_column_int(read, 9)]};
        sqlite3_reset(read);
        invoices.clear();
        sqlite3_int64 discount = 0;
        sqlite3_bind_int64(lines, 1, cheque.id);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const sqlite3_int64 invoiceID = sqlite3_column_int64(lines, 0);
            const sqlite3_int64 payment = sqlite3_column_int64(lines, 1);
            sqlite3_bind_int64(readInvoice, 1, invoiceID);
            mustBeOk(sqlite3_step(readInvoice), db);
            const unsigned char* date = sqlite3_column_text(readInvoice, 3);
            PaidInvoice invoice{invoiceID,
                                sqlite3_column_int64(readInvoice, 0),
                                sqlite3_column_int64(readInvoice, 1) + payment,
                                sqlite3_column_int64(readInvoice, 2),
                                date ? reinterpret_cast<const char*>(date) : "",
                                sqlite3_column_int(readInvoice, 4) != 0};
            sqlite3_reset(readInvoice);
            if (!invoice.taken && invoice.discount != 0 && !invoice.discountDate.empty() &&
                invoice.discountDate >= cheque.date) {
                const sqlite3_int64 settled = invoice.paid + invoice.discount;
                if ((invoice.invoiceAmount > 0 && settled >= invoice.invoiceAmount) ||
                    (invoice.invoiceAmount < 0 && settled <= invoice.invoiceAmount)) {
                    invoice.taken = true;
                    discount += invoice.discount;
                }
            }
            invoices.push_back(invoice);
        }
        sqlite3_reset(lines);
        const sqlite3_int64 home = converted(discount, cheque.rate);
        voucher.clear();
        const Line candidates[] = {{1, ControlAccount, cheque.amount + discount},
                                   {2, BankAccount, -cheque.amount},
                                   {3, DiscountAccount, -home},
                                   {4, GainLossAccount, home - discount}};
        for (const Line& l : candidates) {
            if (l.amount != 0)
                voucher.push_back(l);
        }

        sqlite3_bind_int64(posted, 1, cheque.id);
        run(db, posted);
        for (const PaidInvoice& invoice : invoices) {
            const sqlite3_int64 owing =
                invoice.invoiceAmount - invoice.paid - (invoice.taken ? invoice.discount : 0);
            sqlite3_bind_int64(payInvoice, 1, invoice.paid);
            sqlite3_bind_int(payInvoice, 2, invoice.taken ? 1 : 0);
            sqlite3_bind_int64(payInvoice, 3, owing);
            sqlite3_bind_int64(payInvoice, 4, invoice.id);
            run(db, payInvoice);
        }
        sqlite3_bind_int64(addBalance, 1, -(cheque.amount + discount));
        sqlite3_bind_int64(addBalance, 2, cheque.vendorID);
        run(db, addBalance);
        if (sqlite3_changes(db) == 0) {
            sqlite3_bind_int64(newBalance, 1, cheque.vendorID);
            sqlite3_bind_int64(newBalance, 2, -(cheque.amount + discount));
            run(db, newBalance);
        }

        mustBeOk(sqlite3_step(control), db);
        const bool found = sqlite3_data_count(control) > 0;
        sqlite3_int64 rowid = found ? sqlite3_column_int64(control, 0) : 0;
        sqlite3_int64 nextJVID = found ? sqlite3_column_int64(control, 1) : 0;
        sqlite3_int64 nextNumber = found ? sqlite3_column_int64(control, 2) : 0;
        sqlite3_reset(control);
        if (!found) {
            run(db, newControl);
            rowid = sqlite3_last_insert_rowid(db);
        }
        mustBeOk(sqlite3_step(maxJVID), db);
        const bool anyVoucher = sqlite3_column_type(maxJVID, 0) != SQLITE_NULL;
        const sqlite3_int64 largest = sqlite3_column_int64(maxJVID, 0);
        sqlite3_reset(maxJVID);
        const sqlite3_int64 jvid = anyVoucher && largest >= nextJVID ? largest + 1 : nextJVID;
        sqlite3_int64 number = nextNumber < 1001 || nextNumber > 10'000'000 ? 1001 : nextNumber;
        for (;;) {
            sqlite3_bind_int(used, 1, cheque.year);
            sqlite3_bind_int(used, 2, cheque.period);
            sqlite3_bind_int64(used, 3, number);
            bool taken = false;
            firstInteger(db, used, &taken);
            if (!taken)
                break;
            number = number >= 10'000'000 ? 1001 : number + 1;
        }
        sqlite3_bind_int64(saveControl, 1, jvid + 1);
        sqlite3_bind_int64(saveControl, 2, number + 1);
        sqlite3_bind_int64(saveControl, 3, rowid);
        run(db, saveControl);

        sqlite3_int64 debits = 0;
        for (const Line& l : voucher)
            debits += l.amount > 0 ? l.amount : 0;
        const std::string description = "AP Cheque " + std::to_string(cheque.chequeNo);
        sqlite3_bind_int64(header, 1, jvid);
        sqlite3_bind_int(header, 2, cheque.year);
        sqlite3_bind_int(header, 3, cheque.period);
        sqlite3_bind_int64(header, 4, number);
        sqlite3_bind_text(header, 5, cheque.date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 6, description.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(header, 7, cheque.vendorID);
        sqlite3_bind_int64(header, 8, cheque.id);
        sqlite3_bind_int64(header, 9, debits);
        run(db, header);
        for (const Line& l : voucher) {
            sqlite3_bind_int64(jvLine, 1, jvid);
            sqlite3_bind_int(jvLine, 2, l.seq);
            sqlite3_bind_int(jvLine, 3, l.account);
            sqlite3_bind_int64(jvLine, 4, l.amount);
            run(db, jvLine);
        }
        run(db, release);
        if (commits == Commits::PerCheque) {
            run(db, commit);
        } else if (++inGroup >= 250 || milliseconds() - groupStart >= 250) {
            run(db, commit);
            run(db, begin);
            inGroup = 0;
            groupStart = milliseconds();
        }
    }
    if (commits == Commits::Grouped)
        run(db, commit);
    for (sqlite3_stmt* statement :
         {begin, commit, savepoint, release, read, lines, readInvoice, posted, payInvoice,
          addBalance, newBalance, control, newControl, maxJVID, used, saveControl, header, jvLine})
        sqlite3_finalize(statement);
    sqlite3_close(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 * scale;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(10000, 3);
    bench::parseOptions(QCoreApplication::arguments(), QString::fromUtf8(Description),
                        bench::postingOptions(arguments, QStringLiteral("--cheques"),
                                              QStringLiteral("AP cheques to post")));
    QTemporaryDir dir = arguments.directory.isEmpty()
                            ? QTemporaryDir()
                            : QTemporaryDir(arguments.directory +
                                            QStringLiteral("/bench_ap_cheque_posting-XXXXXX"));
    const int cheques = arguments.count;
    const std::vector<bench::Side> sides = {
        {"posting run:",
         [&](const QString& file) {
             return throughPostingRun(file, cheques);
         }},
        {"plain sqlite, grouped:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::Grouped);
         }},
        {"plain sqlite, per cheque:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::PerCheque, arguments.sample);
         }},
    };
    const auto times = bench::timeSides(
        arguments.runs,
        [&](int run, const char* side) { return booksWithCheques(dir, run, side, cheques); },
        sides);
    return bench::reportSides(QStringLiteral("post %1 AP cheques of %2 applications, median of "
                                             "%3 runs")
                                  .arg(cheques)
                                  .arg(ApplicationsPerCheque)
                                  .arg(arguments.runs),
                              sides, times, arguments.maxRatio, arguments.minGain);
}
