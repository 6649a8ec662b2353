// Posts AP invoices of 3 lines through the posting run and through the shortest plain sqlite3_*
// code leaving the same rows: the invoices due, their vendors' currencies and lines read once,
// JVCtl, the vouchers' numbers in use and the vendors with a balance row kept in memory, then per
// invoice in a savepoint of its own Posted set, the vendor's balance raised (or its row made) and
// the voucher header and its lines written, converted into the home currency with the control and
// gain/loss lines, in the run's groups (250 invoices or 250 ms to a commit, the control row
// written before each commit) with the same pragmas, on a new books file with the same invoices
// for each side and run. APInv, VBalance, JVCtl, JV and JVDet are compared after the first run.
//
//   bench_ap_posting [--invoices N] [--runs R] [--max-ratio X] [--dir DIR] [--sync-cost S]
// The options are those of bench_jv_posting.

#include "APInvoicePosting.h"
#include "Database.h"
#include "PostingBench.h"
#include "Query.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using bench::posting::Commits;
using bench::posting::Line;

constexpr int LinesPerInvoice = 3;
constexpr int Accounts = 60;
constexpr int Vendors = 200;
constexpr int ControlAccount = 1;
constexpr int GainLossAccount = 2;
const QDate RunDate(2026, 6, 30);

// Books with a chart, two currencies (rate 0 and rate 1.37), vendors in both and `count`
// unposted invoices of three lines each.
void fillBooks(store::Database& db, int count)
{
    bench::posting::insertAccounts(db, Accounts, 4);
    db.execute(QStringLiteral(
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, APGLAccountID, "
        "GainLossExchangeGLAccntID) VALUES (1, 'Home', 0, 1, NULL), (2, 'Away', 1.37, 1, 2)"));
    bench::posting::insertVendors(db, Vendors);
    store::Query invoice = db.query(
        QStringLiteral("INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, InvoiceDate, DueDate, "
                       "InvoiceAmount, Owing, GLYear, GLPeriod, Posted) VALUES (?, ?, ?, ?, ?, ?, "
                       "?, 2026, ?, 0)"));
    store::Query line = db.query(QStringLiteral(
        "INSERT INTO APInvDet (APInvoiceID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)"));
    quint32 seed = 12345;
    for (int i = 1; i <= count; ++i) {
        const int period = 1 + i % 12;
        qint64 total = 0;
        for (int seq = 1; seq <= LinesPerInvoice; ++seq) {
            seed = seed * 1103515245u + 12345u;
            const qint64 amount = static_cast<qint64>(seed % 100000 + 1) * 100;
            total += amount;
            line.bindInteger(1, i).bindInteger(2, seq).bindInteger(3, 3 + (i + seq * 7) % 58);
            line.bindMoney(4, core::Money::fromTenThousandths(amount));
            line.exec();
            line.reset();
        }
        invoice.bindInteger(1, i)
            .bindInteger(2, 10000 + i % Vendors)
            .bindText(3, QStringLiteral("INV-%1").arg(i))
            .bindDate(4, QDate(2026, period, 1))
            .bindDate(5, QDate(2026, period, 28))
            .bindMoney(6, core::Money::fromTenThousandths(total))
            .bindMoney(7, core::Money::fromTenThousandths(total))
            .bindInteger(8, period);
        invoice.exec();
        invoice.reset();
    }
}

struct Invoice {
    sqlite3_int64 id = 0;
    sqlite3_int64 vendorID = 0;
    std::string invoiceNo;
    sqlite3_int64 amount = 0;
    int year = 0;
    int period = 0;
    double rate = 0;
    std::vector<Line> lines; // as entered, in Seq order
};

// The invoices due with their lines and their vendors' rates, in one read.
std::vector<Invoice> invoicesDue(sqlite3* db, int most)
{
    return bench::posting::documentsDue<Invoice>(
        db,
        "SELECT I.APInvoiceID, I.VendorID, I.InvoiceNo, I.InvoiceAmount, I.GLYear, I.GLPeriod, "
        "coalesce(C.ExchangeRate, 0), D.GLAccountID, D.GLAmount FROM APInv I JOIN Vendor V ON "
        "V.VendorID = I.VendorID LEFT JOIN Currency C ON C.CurrencyID = V.CurrencyID JOIN "
        "APInvDet D ON D.APInvoiceID = I.APInvoiceID WHERE coalesce(I.Posted, 0) = 0 ORDER BY "
        "I.APInvoiceID, D.Seq",
        most,
        [](sqlite3_stmt* read) {
            return Invoice{sqlite3_column_int64(read, 0),       sqlite3_column_int64(read, 1),
                           bench::posting::columnText(read, 2), sqlite3_column_int64(read, 3),
                           sqlite3_column_int(read, 4),         sqlite3_column_int(read, 5),
                           sqlite3_column_double(read, 6),      {}};
        },
        [&](Invoice& invoice, sqlite3_stmt* read) {
            invoice.lines.push_back({sqlite3_column_int(read, 7), sqlite3_column_int64(read, 8)});
        });
}

void throughPlainSqlite(const QString& path, Commits commits, int sample)
{
    using bench::plain::run;
    sqlite3* db = bench::plain::open(path);
    {
        const std::vector<Invoice> invoices = invoicesDue(db, sample);
        bench::posting::Statements statements(db);
        sqlite3_stmt* posted = statements("UPDATE APInv SET Posted = 1 WHERE APInvoiceID = ?");
        bench::posting::PlainLedger ledger(
            db, {"'AP'", "'Inv'", "VendorID", "APInvoiceID", "VBalance"}, commits);
        auto& [vouchers, balances, numbering, groups] = ledger;
        std::vector<Line> voucher;
        for (const Invoice& invoice : invoices) {
            voucher.clear();
            sqlite3_int64 difference = 0;
            for (const Line& line : invoice.lines) {
                const sqlite3_int64 home = bench::plain::converted(line.amount, invoice.rate);
                difference += home - line.amount;
                voucher.push_back({line.account, home});
            }
            voucher.push_back({ControlAccount, -invoice.amount});
            if (difference != 0)
                voucher.push_back({GainLossAccount, -difference});

            groups.beginDocument();
            sqlite3_bind_int64(posted, 1, invoice.id);
            run(db, posted);
            balances.add(invoice.vendorID, invoice.amount);
            const auto numbers = numbering.allocate(invoice.year, invoice.period);
            vouchers.write({numbers.jvid, invoice.year, invoice.period, numbers.number,
                            "2026-06-30", "AP Invoice " + invoice.invoiceNo, invoice.vendorID,
                            invoice.id, 0},
                           voucher);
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
    definition.documents = QStringLiteral("AP invoices of %1 lines").arg(LinesPerInvoice);
    definition.countOption = QStringLiteral("--invoices");
    definition.countHelp = QStringLiteral("AP invoices to post");
    definition.folderName = QStringLiteral("bench_ap_posting");
    definition.books = fillBooks;
    definition.run = [](store::Database& db, store::BusyHandler& busy) {
        return ap::postAPInvoices(db, busy, nullptr, false, RunDate);
    };
    definition.plain = throughPlainSqlite;
    definition.compared = {
        {"APInv", {}}, {"VBalance", {}}, {"JVCtl", {}}, {"JV", {}}, {"JVDet", {}}};
    return bench::posting::runPostingBenchmark(argc, argv, definition);
}
