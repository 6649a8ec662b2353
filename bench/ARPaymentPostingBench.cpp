// Posts AR payments of 3 allocations through the posting run and the same work through plain
// sqlite3_* code (each payment read again in a savepoint of its own, each invoice it pays read and
// its paid, discount, write-off and owing written, the payment marked posted, the customer's
// balance lowered, JVCtl advanced, the voucher header and its receivable, bank, discount,
// write-off and exchange lines), the same pragmas, a new books file with the same payments for
// each side and run. Plain code runs in the same groups as the run (250 payments or 250 ms to a
// commit) and with one commit per payment, to show the gain. Prints the median of each, the ratio
// and the gain.
//
//   bench_ar_payment_posting [--payments N] [--runs R] [--max-ratio X] [--min-gain G]
//                            [--sample S] [--dir DIR]

#include "ARPaymentPosting.h"
#include "BenchSupport.h"
#include "Database.h"
#include "NeverBusy.h"
#include "PlainSqlite.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <map>
#include <vector>

namespace {

constexpr char Description[] =
    "Posts AR payments of 3 allocations through the posting run and through plain sqlite3 code "
    "with the same durability; prints every run, the medians and the ratio.";

using bench::plain::mustBeOk;
using bench::plain::prepare;
using bench::plain::run;

constexpr int AllocationsPerPayment = 3;
constexpr int Customers = 200;
constexpr int BankAccount = 1;
constexpr int ReceivableAccount = 2;
constexpr int DiscountAccount = 3;
constexpr int GainLossAccount = 4;
constexpr int WriteOffAccount = 5;

// Books with five accounts, two currencies (rate 0 and rate 1.37) with a bank each, customers in
// both, and `count` payments each settling three posted invoices of its customer: the first in
// full less its discount, the second by half, the third by half with the rest written off.
QString booksWithPayments(const QTemporaryDir& dir, int run, const char* kind, int count)
{
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QString::fromLatin1(kind)).arg(run));
    auto db = store::Database::create(path);
    store::Transaction transaction(*db);
    db->execute(QStringLiteral(
        "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
        "(1, '1000', 'Bank', 1), (2, '1200', 'Receivables', 1), (3, '4100', 'Discounts', 3), "
        "(4, '7900', 'Exchange', 4), (5, '6900', 'Bad debts', 4);"
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, ARGLAccountID, "
        "ARDiscGLAccountID, GainLossExchangeGLAccntID, DfltWriteOffGLAccountID) VALUES "
        "(1, 'Home', 0, 2, 3, NULL, 5), (2, 'Away', 1.37, 2, 3, 4, 5);"
        "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
        "(1, 'Home Bank', 1, 1), (2, 'Away Bank', 2, 1)"));
    store::Query customer = db->query(QStringLiteral(
        "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID) VALUES "
        "(?, ?, ?, ?)"));
    for (int c = 0; c < Customers; ++c) {
        customer.bindInteger(1, 20000 + c)
            .bindText(2, QStringLiteral("C%1").arg(c))
            .bindText(3, QStringLiteral("Customer %1").arg(c))
            .bindInteger(4, 1 + c % 2);
        customer.exec();
        customer.reset();
    }
    store::Query invoice = db->query(QStringLiteral(
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
        "Owing, DiscPC, DiscDays, NetDays, GLYear, GLPeriod, Printed, Posted) "
        "VALUES (?, ?, ?, '2026-03-01', ?, ?, 2, 10, 30, 2026, 3, 1, 1)"));
    store::Query payment = db->query(QStringLiteral(
        "INSERT INTO ARPmt (PaymentID, ChequeNo, CustomerID, BankID, PaymentDate, GLYear, "
        "GLPeriod, ChequeAmount, Posted, Reconciled) VALUES (?, ?, ?, ?, '2026-03-08', 2026, ?, "
        "?, 0, 0)"));
    store::Query allocation = db->query(QStringLiteral(
        "INSERT INTO ARInvPmt (PaymentID, Seq, ARInvoiceID, PaymentAmount, DiscTakenAmount, "
        "WriteOffAmount, WriteOffGLAccountID) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    quint32 seed = 12345;
    qint64 invoiceID = 0;
    for (int p = 1; p <= count; ++p) {
        const int customerIndex = p % Customers;
        qint64 total = 0;
        for (int seq = 1; seq <= AllocationsPerPayment; ++seq) {
            seed = seed * 1103515245u + 12345u;
            const qint64 amount = static_cast<qint64>(seed % 100000 + 100) * 100;
            const qint64 discount = seq == 1 ? amount / 50 / 100 * 100 : 0;
            const qint64 paid = seq == 1 ? amount - discount : amount / 2 / 100 * 100;
            const qint64 writeOff = seq == 3 ? amount - paid : 0;
            ++invoiceID;
            invoice.bindInteger(1, invoiceID)
                .bindInteger(2, 20000 + customerIndex)
                .bindText(3, QStringLiteral("INV-%1").arg(invoiceID))
                .bindMoney(4, core::Money::fromTenThousandths(amount))
                .bindMoney(5, core::Money::fromTenThousandths(amount));
            invoice.exec();
            invoice.reset();
            allocation.bindInteger(1, p).bindInteger(2, seq).bindInteger(3, invoiceID);
            allocation.bindMoney(4, core::Money::fromTenThousandths(paid))
                .bindMoney(5, core::Money::fromTenThousandths(discount))
                .bindMoney(6, core::Money::fromTenThousandths(writeOff))
                .bindInteger(7, WriteOffAccount);
            allocation.exec();
            allocation.reset();
            total += paid;
        }
        payment.bindInteger(1, p)
            .bindText(2, QString::number(100000 + p))
            .bindInteger(3, 20000 + customerIndex)
            .bindInteger(4, 1 + customerIndex % 2)
            .bindInteger(5, 1 + p % 12)
            .bindMoney(6, core::Money::fromTenThousandths(total));
        payment.exec();
        payment.reset();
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
    const gl::PostingResult result = ar::postARPayments(*db, busy, nullptr, false);
    if (result.posted != expected) {
        std::fprintf(stderr, "posted %d of %d: %s\n", result.posted, expected,
                     result.message.toUtf8().constData());
        std::exit(2);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

enum class Commits { Grouped, PerPayment };

struct Line {
    int seq;
    int account;
    sqlite3_int64 amount;
};

// The statements of the plain side, prepared once.
struct PlainStatements {
    explicit PlainStatements(sqlite3* db)
        : begin(prepare(db, "BEGIN IMMEDIATE"))
        , commit(prepare(db, "COMMIT"))
        , savepoint(prepare(db, "SAVEPOINT document"))
        , release(prepare(db, "RELEASE document"))
        , read(prepare(db, "SELECT P.ChequeNo, P.CustomerID, P.BankID, P.PaymentDate, P.GLYear, "
                           "P.GLPeriod, P.ChequeAmount, C.CustomerID, C.CurrencyID, C.CustomerNo "
                           "FROM ARPmt P LEFT JOIN Customer C ON C.CustomerID = P.CustomerID "
                           "WHERE P.PaymentID = ? AND coalesce(P.Posted, 0) = 0"))
        , lines(prepare(db, "SELECT Seq, ARInvoiceID, PaymentAmount, DiscTakenAmount, "
                            "WriteOffAmount, WriteOffGLAccountID FROM ARInvPmt WHERE PaymentID = "
                            "? ORDER BY Seq"))
        , readInvoice(prepare(db, "SELECT InvoiceAmount, PaidAmount, DiscTakenAmount, "
                                  "WriteOffAmount FROM ARInv WHERE ARInvoiceID = ?"))
        , posted(prepare(db, "UPDATE ARPmt SET Posted = 1 WHERE PaymentID = ? AND "
                             "coalesce(Posted, 0) = 0"))
        , settle(prepare(db, "UPDATE ARInv SET PaidAmount = ?, DiscTakenAmount = ?, "
                             "WriteOffAmount = ?, Owing = ? WHERE ARInvoiceID = ?"))
        , addBalance(prepare(db, "UPDATE CBalance SET Balance = coalesce(Balance, 0) + ? WHERE "
                                 "CustomerID = ?"))
        , newBalance(prepare(db, "INSERT INTO CBalance (CustomerID, Balance) VALUES (?, ?)"))
        , header(prepare(db, "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, "
                             "TransType, TransDate, TransDescription, CustomerID, PaymentID, "
                             "JVAmount, Posted, AutoReverse) VALUES (?, ?, ?, ?, 'AR', 'Pmt', ?, "
                             "?, ?, ?, ?, 0, 0)"))
        , jvLine(prepare(db, "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (?, ?, "
                             "?, ?)"))
    {}
    ~PlainStatements()
    {
        for (sqlite3_stmt* statement : {begin, commit, savepoint, release, read, lines, readInvoice,
                                        posted, settle, addBalance, newBalance, header, jvLine})
            sqlite3_finalize(statement);
    }
    sqlite3_stmt* begin;
    sqlite3_stmt* commit;
    sqlite3_stmt* savepoint;
    sqlite3_stmt* release;
    sqlite3_stmt* read;
    sqlite3_stmt* lines;
    sqlite3_stmt* readInvoice;
    sqlite3_stmt* posted;
    sqlite3_stmt* settle;
    sqlite3_stmt* addBalance;
    sqlite3_stmt* newBalance;
    sqlite3_stmt* header;
    sqlite3_stmt* jvLine;
};

sqlite3_int64 integerOrZero(sqlite3_stmt* statement, int column)
{
    return sqlite3_column_int64(statement, column);
}

// One payment: its allocations applied, its balance and its voucher written.
void postPlainPayment(sqlite3* db, PlainStatements& s, bench::plain::JVNumbering& control,
                      const std::map<int, double>& rates, sqlite3_int64 id)
{
    sqlite3_bind_int64(s.read, 1, id);
    mustBeOk(sqlite3_step(s.read), db);
    const std::string chequeNo = reinterpret_cast<const char*>(sqlite3_column_text(s.read, 0));
    const sqlite3_int64 customerID = sqlite3_column_int64(s.read, 1);
    const std::string date = reinterpret_cast<const char*>(sqlite3_column_text(s.read, 3));
    const int year = sqlite3_column_int(s.read, 4);
    const int period = sqlite3_column_int(s.read, 5);
    const sqlite3_int64 amount = sqlite3_column_int64(s.read, 6);
    const double rate = rates.at(sqlite3_column_int(s.read, 8));
    sqlite3_reset(s.read);

    sqlite3_int64 applied = 0;
    sqlite3_int64 discount = 0;
    sqlite3_int64 exchange = 0;
    int lastSeq = 0;
    std::vector<Line> writeOffs;
    sqlite3_bind_int64(s.lines, 1, id);
    while (sqlite3_step(s.lines) == SQLITE_ROW) {
        const int seq = sqlite3_column_int(s.lines, 0);
        const sqlite3_int64 invoiceID = sqlite3_column_int64(s.lines, 1);
        const sqlite3_int64 paid = integerOrZero(s.lines, 2);
        const sqlite3_int64 taken = integerOrZero(s.lines, 3);
        const sqlite3_int64 writeOff = integerOrZero(s.lines, 4);
        sqlite3_bind_int64(s.readInvoice, 1, invoiceID);
        mustBeOk(sqlite3_step(s.readInvoice), db);
        const sqlite3_int64 invoiceAmount = sqlite3_column_int64(s.readInvoice, 0);
        const sqlite3_int64 newPaid = integerOrZero(s.readInvoice, 1) + paid;
        const sqlite3_int64 newTaken = integerOrZero(s.readInvoice, 2) + taken;
        const sqlite3_int64 newWriteOff = integerOrZero(s.readInvoice, 3) + writeOff;
        sqlite3_reset(s.readInvoice);
        sqlite3_bind_int64(s.settle, 1, newPaid);
        sqlite3_bind_int64(s.settle, 2, newTaken);
        sqlite3_bind_int64(s.settle, 3, newWriteOff);
        sqlite3_bind_int64(s.settle, 4, invoiceAmount - newPaid - newTaken - newWriteOff);
        sqlite3_bind_int64(s.settle, 5, invoiceID);
        run(db, s.settle);
        applied += paid + taken + writeOff;
        discount += taken;
        lastSeq = seq;
        if (writeOff != 0) {
            const sqlite3_int64 home = bench::plain::converted(writeOff, rate);
            exchange += home - writeOff;
            writeOffs.push_back({seq + 3, sqlite3_column_int(s.lines, 5), home});
        }
    }
    sqlite3_reset(s.lines);
    sqlite3_bind_int64(s.posted, 1, id);
    run(db, s.posted);
    sqlite3_bind_int64(s.addBalance, 1, -applied);
    sqlite3_bind_int64(s.addBalance, 2, customerID);
    run(db, s.addBalance);
    if (sqlite3_changes(db) == 0) {
        sqlite3_bind_int64(s.newBalance, 1, customerID);
        sqlite3_bind_int64(s.newBalance, 2, -applied);
        run(db, s.newBalance);
    }

    const sqlite3_int64 homeDiscount = bench::plain::converted(discount, rate);
    exchange += homeDiscount - discount;
    std::vector<Line> voucher;
    for (const Line& l : {Line{1, ReceivableAccount, -applied}, Line{2, BankAccount, amount},
                          Line{3, DiscountAccount, homeDiscount}}) {
        if (l.amount != 0)
            voucher.push_back(l);
    }
    for (const Line& l : writeOffs)
        voucher.push_back(l);
    if (exchange != 0)
        voucher.push_back({lastSeq + 4, GainLossAccount, -exchange});
    const bench::plain::JVNumbering::Numbers numbers = control.allocate(year, period);
    sqlite3_int64 debits = 0;
    for (const Line& l : voucher)
        debits += l.amount > 0 ? l.amount : 0;
    const std::string description = "AR Cheque " + chequeNo;
    sqlite3_bind_int64(s.header, 1, numbers.jvid);
    sqlite3_bind_int(s.header, 2, year);
    sqlite3_bind_int(s.header, 3, period);
    sqlite3_bind_int64(s.header, 4, numbers.number);
    sqlite3_bind_text(s.header, 5, date.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s.header, 6, description.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(s.header, 7, customerID);
    sqlite3_bind_int64(s.header, 8, id);
    sqlite3_bind_int64(s.header, 9, debits);
    run(db, s.header);
    for (const Line& l : voucher) {
        sqlite3_bind_int64(s.jvLine, 1, numbers.jvid);
        sqlite3_bind_int(s.jvLine, 2, l.seq);
        sqlite3_bind_int(s.jvLine, 3, l.account);
        sqlite3_bind_int64(s.jvLine, 4, l.amount);
        run(db, s.jvLine);
    }
}

// `sample` > 0: only the first `sample` payments are posted and the time is scaled to all.
double throughPlainSqlite(const QString& path, Commits commits, int sample = 0)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = bench::plain::open(path);
    std::vector<sqlite3_int64> ids;
    sqlite3_stmt* unposted =
        prepare(db, "SELECT PaymentID FROM ARPmt WHERE coalesce(Posted, 0) = 0 ORDER BY PaymentID");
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
    {
        PlainStatements s(db);
        bench::plain::JVNumbering control(db);
        int inGroup = 0;
        qint64 groupStart = bench::plain::milliseconds();
        if (commits == Commits::Grouped)
            run(db, s.begin);
        for (const sqlite3_int64 id : ids) {
            if (commits == Commits::PerPayment)
                run(db, s.begin);
            run(db, s.savepoint);
            postPlainPayment(db, s, control, rates, id);
            run(db, s.release);
            if (commits == Commits::PerPayment) {
                run(db, s.commit);
            } else if (++inGroup >= 250 || bench::plain::milliseconds() - groupStart >= 250) {
                run(db, s.commit);
                run(db, s.begin);
                inGroup = 0;
                groupStart = bench::plain::milliseconds();
            }
        }
        if (commits == Commits::Grouped)
            run(db, s.commit);
    }
    sqlite3_close(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 * scale;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(10000, 3);
    bench::parseOptions(QCoreApplication::arguments(), QString::fromUtf8(Description),
                        bench::postingOptions(arguments, QStringLiteral("--payments"),
                                              QStringLiteral("AR payments to post")));
    QTemporaryDir dir = arguments.directory.isEmpty()
                            ? QTemporaryDir()
                            : QTemporaryDir(arguments.directory +
                                            QStringLiteral("/bench_ar_payment_posting-XXXXXX"));
    const int payments = arguments.count;
    const std::vector<bench::Side> sides = {
        {"posting run:",
         [&](const QString& file) {
             return throughPostingRun(file, payments);
         }},
        {"plain sqlite, grouped:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::Grouped);
         }},
        {"plain sqlite, per payment:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::PerPayment, arguments.sample);
         }},
    };
    const auto times = bench::timeSides(
        arguments.runs,
        [&](int run, const char* side) { return booksWithPayments(dir, run, side, payments); },
        sides);
    return bench::reportSides(QStringLiteral("post %1 AR payments of %2 allocations, median of "
                                             "%3 runs")
                                  .arg(payments)
                                  .arg(AllocationsPerPayment)
                                  .arg(arguments.runs),
                              sides, times, arguments.maxRatio, arguments.minGain);
}
