// Posts AP cheques of 3 applications through the posting run and through the shortest plain
// sqlite3_* code leaving the same rows: the cheques due with their applications, the invoices they
// pay and their vendors' rates read once, JVCtl, the vouchers' numbers in use and the vendors with
// a balance row kept in memory, then per cheque in a savepoint of its own the cheque marked
// posted, each invoice's paid amount, discount and owing written, the vendor's balance lowered,
// the voucher header and its control, bank, discount and exchange lines, in the run's groups
// (250 cheques or 250 ms to a commit, the control row written before each commit) with the same
// pragmas, on a new books file with the same cheques for each side and run. APCheq, APInv,
// VBalance, JVCtl, JV and JVDet are compared after the first run.
//
//   bench_ap_cheque_posting [--cheques N] [--runs R] [--max-ratio X] [--dir DIR] [--sync-cost S]
// The options are those of bench_jv_posting.

#include "APChequePosting.h"
#include "Database.h"
#include "PostingBench.h"
#include "Query.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace {

using bench::posting::Commits;

constexpr int ApplicationsPerCheque = 3;
constexpr int Vendors = 200;
constexpr int BankAccount = 1;
constexpr int ControlAccount = 2;
constexpr int DiscountAccount = 3;
constexpr int GainLossAccount = 4;

// Books with four accounts, two currencies (rate 0 and rate 1.37) with a bank each, vendors in
// both, and `count` numbered cheques each paying three posted invoices of its vendor: the first
// completes its invoice within the discount date, the others pay part.
void fillBooks(store::Database& db, int count)
{
    db.execute(QStringLiteral(
        "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
        "(1, '1000', 'Bank', 1), (2, '2000', 'Payables', 2), (3, '4100', 'Discounts', 3), "
        "(4, '7900', 'Exchange', 4);"
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, APGLAccountID, "
        "APDiscGLAccountID, GainLossExchangeGLAccntID) VALUES (1, 'Home', 0, 2, 3, NULL), "
        "(2, 'Away', 1.37, 2, 3, 4);"
        "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
        "(1, 'Home Bank', 1, 1), (2, 'Away Bank', 2, 1)"));
    bench::posting::insertVendors(db, Vendors);
    store::Query invoice = db.query(QStringLiteral(
        "INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, InvoiceDate, DueDate, DiscountDate, "
        "InvoiceAmount, DiscountAmount, DiscountTaken, Owing, GLYear, GLPeriod, Posted) "
        "VALUES (?, ?, ?, '2026-03-01', '2026-03-31', '2026-03-20', ?, ?, 0, ?, 2026, 3, 1)"));
    store::Query cheque = db.query(QStringLiteral(
        "INSERT INTO APCheq (ChequeID, ChequeNo, VendorID, BankID, ChequeDate, GLYear, GLPeriod, "
        "ChequeAmount, Void, Posted, Reconciled) VALUES (?, ?, ?, ?, '2026-03-15', 2026, ?, ?, "
        "0, 0, 0)"));
    store::Query application = db.query(QStringLiteral(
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
}

// An invoice as the cheques leave it, kept in memory from the one read.
struct PaidInvoice {
    sqlite3_int64 invoiceAmount = 0;
    sqlite3_int64 paid = 0;
    sqlite3_int64 discount = 0;
    std::string discountDate;
    bool taken = false;
};

struct Application {
    sqlite3_int64 invoiceID = 0;
    sqlite3_int64 payment = 0;
};

struct Cheque {
    sqlite3_int64 id = 0;
    sqlite3_int64 chequeNo = 0;
    sqlite3_int64 vendorID = 0;
    std::string date;
    int year = 0;
    int period = 0;
    sqlite3_int64 amount = 0;
    double rate = 0;
    std::vector<Application> applications;
};

// The cheques due with their applications, and the invoices they pay, in one read.
std::vector<Cheque> chequesDue(sqlite3* db, int most, std::map<sqlite3_int64, PaidInvoice>& paid)
{
    return bench::posting::documentsDue<Cheque>(
        db,
        "SELECT C.ChequeID, C.ChequeNo, C.VendorID, C.ChequeDate, C.GLYear, C.GLPeriod, "
        "C.ChequeAmount, coalesce(Cu.ExchangeRate, 0), A.APInvoiceID, A.PaymentAmount, "
        "I.InvoiceAmount, I.PaidAmount, I.DiscountAmount, I.DiscountDate, "
        "coalesce(I.DiscountTaken, 0) FROM APCheq C JOIN Vendor V ON V.VendorID = C.VendorID "
        "LEFT JOIN Currency Cu ON Cu.CurrencyID = V.CurrencyID JOIN APInvChq A ON A.ChequeID = "
        "C.ChequeID JOIN APInv I ON I.APInvoiceID = A.APInvoiceID WHERE coalesce(C.Posted, 0) = "
        "0 AND C.ChequeNo IS NOT NULL ORDER BY C.ChequeID, A.Seq",
        most,
        [](sqlite3_stmt* read) {
            return Cheque{sqlite3_column_int64(read, 0),
                          sqlite3_column_int64(read, 1),
                          sqlite3_column_int64(read, 2),
                          bench::posting::columnText(read, 3),
                          sqlite3_column_int(read, 4),
                          sqlite3_column_int(read, 5),
                          sqlite3_column_int64(read, 6),
                          sqlite3_column_double(read, 7),
                          {}};
        },
        [&](Cheque& cheque, sqlite3_stmt* read) {
            const sqlite3_int64 invoiceID = sqlite3_column_int64(read, 8);
            cheque.applications.push_back({invoiceID, sqlite3_column_int64(read, 9)});
            paid.emplace(invoiceID,
                         PaidInvoice{sqlite3_column_int64(read, 10), sqlite3_column_int64(read, 11),
                                     sqlite3_column_int64(read, 12),
                                     bench::posting::columnText(read, 13),
                                     sqlite3_column_int(read, 14) != 0});
        });
}

void throughPlainSqlite(const QString& path, Commits commits, int sample)
{
    using bench::plain::run;
    sqlite3* db = bench::plain::open(path);
    {
        std::map<sqlite3_int64, PaidInvoice> invoices;
        const std::vector<Cheque> cheques = chequesDue(db, sample, invoices);
        bench::posting::Statements statements(db);
        sqlite3_stmt* posted = statements("UPDATE APCheq SET Posted = 1 WHERE ChequeID = ?");
        sqlite3_stmt* payInvoice = statements(
            "UPDATE APInv SET PaidAmount = ?, DiscountTaken = ?, Owing = ? WHERE APInvoiceID = ?");
        bench::posting::PlainLedger ledger(
            db, {"'AP'", "'Chq'", "VendorID", "ChequeID", "VBalance"}, commits);
        auto& [vouchers, balances, numbering, groups] = ledger;
        for (const Cheque& cheque : cheques) {
            groups.beginDocument();
            sqlite3_bind_int64(posted, 1, cheque.id);
            run(db, posted);
            sqlite3_int64 discount = 0;
            for (const Application& application : cheque.applications) {
                PaidInvoice& invoice = invoices[application.invoiceID];
                invoice.paid += application.payment;
                if (!invoice.taken && invoice.discount != 0 && !invoice.discountDate.empty() &&
                    invoice.discountDate >= cheque.date) {
                    const sqlite3_int64 settled = invoice.paid + invoice.discount;
                    if ((invoice.invoiceAmount > 0 && settled >= invoice.invoiceAmount) ||
                        (invoice.invoiceAmount < 0 && settled <= invoice.invoiceAmount)) {
                        invoice.taken = true;
                        discount += invoice.discount;
                    }
                }
                sqlite3_bind_int64(payInvoice, 1, invoice.paid);
                sqlite3_bind_int(payInvoice, 2, invoice.taken ? 1 : 0);
                sqlite3_bind_int64(payInvoice, 3,
                                   invoice.invoiceAmount - invoice.paid -
                                       (invoice.taken ? invoice.discount : 0));
                sqlite3_bind_int64(payInvoice, 4, application.invoiceID);
                run(db, payInvoice);
            }
            balances.add(cheque.vendorID, -(cheque.amount + discount));

            // The lines keep their places when one of them is nothing.
            const sqlite3_int64 home = bench::plain::converted(discount, cheque.rate);
            const std::vector<bench::posting::Line> lines = {
                {ControlAccount, cheque.amount + discount},
                {BankAccount, -cheque.amount},
                {DiscountAccount, -home},
                {GainLossAccount, home - discount}};
            const auto numbers = numbering.allocate(cheque.year, cheque.period);
            vouchers.writeHeader({numbers.jvid, cheque.year, cheque.period, numbers.number,
                                  cheque.date, "AP Cheque " + std::to_string(cheque.chequeNo),
                                  cheque.vendorID, cheque.id, bench::posting::debits(lines)});
            int seq = 0;
            for (const bench::posting::Line& line : lines) {
                ++seq;
                if (line.amount != 0)
                    vouchers.writeLine(numbers.jvid, seq, line.account, line.amount);
            }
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
        QStringLiteral("AP cheques of %1 applications").arg(ApplicationsPerCheque);
    definition.countOption = QStringLiteral("--cheques");
    definition.countHelp = QStringLiteral("AP cheques to post");
    definition.folderName = QStringLiteral("bench_ap_cheque_posting");
    definition.books = fillBooks;
    definition.run = [](store::Database& db, store::BusyHandler& busy) {
        return ap::postAPCheques(db, busy, nullptr, false);
    };
    definition.plain = throughPlainSqlite;
    definition.compared = {{"APCheq", {}}, {"APInv", {}}, {"VBalance", {}},
                           {"JVCtl", {}},  {"JV", {}},    {"JVDet", {}}};
    return bench::posting::runPostingBenchmark(argc, argv, definition);
}
