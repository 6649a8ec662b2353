// Posts AR payments of 3 allocations through the posting run and through the shortest plain
// sqlite3_* code leaving the same rows: the payments due with their allocations, the invoices they
// pay and their customers' rates read once, JVCtl, the vouchers' numbers in use and the customers
// with a balance row kept in memory, then per payment in a savepoint of its own each invoice's
// paid, discount, write-off and owing written, the payment marked posted, the customer's balance
// lowered, the voucher header and its receivable, bank, discount, write-off and exchange lines, in
// the run's groups (250 payments or 250 ms to a commit, the control row written before each
// commit) with the same pragmas, on a new books file with the same payments for each side and
// run. ARPmt, ARInv, CBalance, JVCtl, JV and JVDet are compared after the first run.
//
//   bench_ar_payment_posting [--payments N] [--runs R] [--max-ratio X] [--dir DIR]
//                            [--sync-cost S]
// The options are those of bench_jv_posting.

#include "ARPaymentPosting.h"
#include "Database.h"
#include "PostingBench.h"
#include "Query.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace {

using bench::posting::Commits;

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
void fillBooks(store::Database& db, int count)
{
    db.execute(QStringLiteral(
        "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
        "(1, '1000', 'Bank', 1), (2, '1200', 'Receivables', 1), (3, '4100', 'Discounts', 3), "
        "(4, '7900', 'Exchange', 4), (5, '6900', 'Bad debts', 4);"
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, ARGLAccountID, "
        "ARDiscGLAccountID, GainLossExchangeGLAccntID, DfltWriteOffGLAccountID) VALUES "
        "(1, 'Home', 0, 2, 3, NULL, 5), (2, 'Away', 1.37, 2, 3, 4, 5);"
        "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
        "(1, 'Home Bank', 1, 1), (2, 'Away Bank', 2, 1)"));
    bench::posting::insertParties(
        db,
        QStringLiteral("INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID) "
                       "VALUES (?, ?, ?, ?)"),
        Customers, 20000, [](int c) { return QStringLiteral("C%1").arg(c); },
        QStringLiteral("Customer %1"));
    store::Query invoice = db.query(QStringLiteral(
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
        "Owing, DiscPC, DiscDays, NetDays, GLYear, GLPeriod, Printed, Posted) "
        "VALUES (?, ?, ?, '2026-03-01', ?, ?, 2, 10, 30, 2026, 3, 1, 1)"));
    store::Query payment = db.query(QStringLiteral(
        "INSERT INTO ARPmt (PaymentID, ChequeNo, CustomerID, BankID, PaymentDate, GLYear, "
        "GLPeriod, ChequeAmount, Posted, Reconciled) VALUES (?, ?, ?, ?, '2026-03-08', 2026, ?, "
        "?, 0, 0)"));
    store::Query allocation = db.query(QStringLiteral(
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
}

// An invoice as the payments leave it, kept in memory from the one read.
struct SettledInvoice {
    sqlite3_int64 amount = 0;
    sqlite3_int64 paid = 0;
    sqlite3_int64 taken = 0;
    sqlite3_int64 writeOff = 0;
};

struct Allocation {
    int seq = 0;
    sqlite3_int64 invoiceID = 0;
    sqlite3_int64 paid = 0;
    sqlite3_int64 taken = 0;
    sqlite3_int64 writeOff = 0;
    int writeOffAccount = 0;
};

struct Payment {
    sqlite3_int64 id = 0;
    std::string chequeNo;
    sqlite3_int64 customerID = 0;
    std::string date;
    int year = 0;
    int period = 0;
    sqlite3_int64 amount = 0;
    double rate = 0;
    std::vector<Allocation> allocations;
};

// A voucher line in its place: a line that is nothing leaves its Seq unused.
struct Line {
    int seq;
    int account;
    sqlite3_int64 amount;
};

// The payments due with their allocations, and the invoices they pay, in one read.
std::vector<Payment> paymentsDue(sqlite3* db, int most,
                                 std::map<sqlite3_int64, SettledInvoice>& invoices)
{
    return bench::posting::documentsDue<Payment>(
        db,
        "SELECT P.PaymentID, P.ChequeNo, P.CustomerID, P.PaymentDate, P.GLYear, P.GLPeriod, "
        "P.ChequeAmount, coalesce(Cu.ExchangeRate, 0), A.Seq, A.ARInvoiceID, A.PaymentAmount, "
        "A.DiscTakenAmount, A.WriteOffAmount, A.WriteOffGLAccountID, I.InvoiceAmount, "
        "I.PaidAmount, I.DiscTakenAmount, I.WriteOffAmount FROM ARPmt P LEFT JOIN Customer C ON "
        "C.CustomerID = P.CustomerID LEFT JOIN Currency Cu ON Cu.CurrencyID = C.CurrencyID JOIN "
        "ARInvPmt A ON A.PaymentID = P.PaymentID JOIN ARInv I ON I.ARInvoiceID = A.ARInvoiceID "
        "WHERE coalesce(P.Posted, 0) = 0 ORDER BY P.PaymentID, A.Seq",
        most,
        [](sqlite3_stmt* read) {
            return Payment{sqlite3_column_int64(read, 0),
                           bench::posting::columnText(read, 1),
                           sqlite3_column_int64(read, 2),
                           bench::posting::columnText(read, 3),
                           sqlite3_column_int(read, 4),
                           sqlite3_column_int(read, 5),
                           sqlite3_column_int64(read, 6),
                           sqlite3_column_double(read, 7),
                           {}};
        },
        [&](Payment& payment, sqlite3_stmt* read) {
            const sqlite3_int64 invoiceID = sqlite3_column_int64(read, 9);
            payment.allocations.push_back(
                {sqlite3_column_int(read, 8), invoiceID, sqlite3_column_int64(read, 10),
                 sqlite3_column_int64(read, 11), sqlite3_column_int64(read, 12),
                 sqlite3_column_int(read, 13)});
            invoices.emplace(invoiceID, SettledInvoice{sqlite3_column_int64(read, 14),
                                                       sqlite3_column_int64(read, 15),
                                                       sqlite3_column_int64(read, 16),
                                                       sqlite3_column_int64(read, 17)});
        });
}

void throughPlainSqlite(const QString& path, Commits commits, int sample)
{
    using bench::plain::converted;
    using bench::plain::run;
    sqlite3* db = bench::plain::open(path);
    {
        std::map<sqlite3_int64, SettledInvoice> invoices;
        const std::vector<Payment> payments = paymentsDue(db, sample, invoices);
        bench::posting::Statements statements(db);
        sqlite3_stmt* settle =
            statements("UPDATE ARInv SET PaidAmount = ?, DiscTakenAmount = ?, WriteOffAmount = "
                       "?, Owing = ? WHERE ARInvoiceID = ?");
        sqlite3_stmt* posted = statements("UPDATE ARPmt SET Posted = 1 WHERE PaymentID = ?");
        bench::posting::PlainLedger ledger(
            db, {"'AR'", "'Pmt'", "CustomerID", "PaymentID", "CBalance"}, commits);
        auto& [vouchers, balances, numbering, groups] = ledger;
        std::vector<Line> voucher;
        for (const Payment& payment : payments) {
            groups.beginDocument();
            sqlite3_int64 applied = 0;
            sqlite3_int64 discount = 0;
            sqlite3_int64 exchange = 0;
            int lastSeq = 0;
            voucher.clear();
            std::vector<Line> writeOffs;
            for (const Allocation& allocation : payment.allocations) {
                SettledInvoice& invoice = invoices[allocation.invoiceID];
                invoice.paid += allocation.paid;
                invoice.taken += allocation.taken;
                invoice.writeOff += allocation.writeOff;
                sqlite3_bind_int64(settle, 1, invoice.paid);
                sqlite3_bind_int64(settle, 2, invoice.taken);
                sqlite3_bind_int64(settle, 3, invoice.writeOff);
                sqlite3_bind_int64(
                    settle, 4, invoice.amount - invoice.paid - invoice.taken - invoice.writeOff);
                sqlite3_bind_int64(settle, 5, allocation.invoiceID);
                run(db, settle);
                applied += allocation.paid + allocation.taken + allocation.writeOff;
                discount += allocation.taken;
                lastSeq = allocation.seq;
                if (allocation.writeOff != 0) {
                    const sqlite3_int64 home = converted(allocation.writeOff, payment.rate);
                    exchange += home - allocation.writeOff;
                    writeOffs.push_back({allocation.seq + 3, allocation.writeOffAccount, home});
                }
            }
            sqlite3_bind_int64(posted, 1, payment.id);
            run(db, posted);
            balances.add(payment.customerID, -applied);

            const sqlite3_int64 homeDiscount = converted(discount, payment.rate);
            exchange += homeDiscount - discount;
            for (const Line& line :
                 {Line{1, ReceivableAccount, -applied}, Line{2, BankAccount, payment.amount},
                  Line{3, DiscountAccount, homeDiscount}}) {
                if (line.amount != 0)
                    voucher.push_back(line);
            }
            voucher.insert(voucher.end(), writeOffs.begin(), writeOffs.end());
            if (exchange != 0)
                voucher.push_back({lastSeq + 4, GainLossAccount, -exchange});
            sqlite3_int64 debits = 0;
            for (const Line& line : voucher)
                debits += line.amount > 0 ? line.amount : 0;
            const auto numbers = numbering.allocate(payment.year, payment.period);
            vouchers.writeHeader({numbers.jvid, payment.year, payment.period, numbers.number,
                                  payment.date, "AR Cheque " + payment.chequeNo, payment.customerID,
                                  payment.id, debits});
            for (const Line& line : voucher)
                vouchers.writeLine(numbers.jvid, line.seq, line.account, line.amount);
            groups.endDocument();
        }
        groups.finish();
    }
    sqlite3_close(db);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::posting::Definition definition;
    definition.documents =
        QStringLiteral("AR payments of %1 allocations").arg(AllocationsPerPayment);
    definition.countOption = QStringLiteral("--payments");
    definition.countHelp = QStringLiteral("AR payments to post");
    definition.folderName = QStringLiteral("bench_ar_payment_posting");
    definition.books = fillBooks;
    definition.run = [](store::Database& db, store::BusyHandler& busy) {
        return ar::postARPayments(db, busy, nullptr, false);
    };
    definition.plain = throughPlainSqlite;
    definition.compared = {{"ARPmt", {}}, {"ARInv", {}}, {"CBalance", {}},
                           {"JVCtl", {}}, {"JV", {}},    {"JVDet", {}}};
    return bench::posting::runPostingBenchmark(argc, argv, definition);
}
