// Posts printed AR invoices of 3 lines through the posting run and through the shortest plain
// sqlite3_* code leaving the same rows: the invoices due with their lines, the currencies, taxes
// and items read once, JVCtl, the vouchers' numbers in use and the customers with a balance row
// kept in memory, then per invoice in a savepoint of its own Posted and the rate set, the
// customer's balance raised (or its row made), the voucher header and its lines (sales converted
// into the home currency, the cost pair of a stocked item, the tax, the receivable and the
// exchange line), in the run's groups (250 invoices or 250 ms to a commit, the control row written
// before each commit) with the same pragmas, on a new books file with the same invoices for each
// side and run. ARInv, CBalance, JVCtl, JV and JVDet are compared after the first run.
//
//   bench_ar_posting [--invoices N] [--runs R] [--max-ratio X] [--dir DIR] [--sync-cost S]
// The options are those of bench_jv_posting.

#include "ARInvoicePosting.h"
#include "Database.h"
#include "PostingBench.h"
#include "Query.h"

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::posting::Commits;
using bench::posting::Line;

constexpr int LinesPerInvoice = 3;
constexpr int Accounts = 60;
constexpr int Customers = 200;
const QDate RunDate(2026, 6, 30);

// Books with a chart, two currencies (rate 0 and rate 1.37), GST 5% code G, a stocked item and a
// service, customers in both currencies and `count` printed invoices of three lines each, every
// line under G in amounts of whole 20 cents so the tax is exact.
void fillBooks(store::Database& db, int count)
{
    bench::posting::insertAccounts(db, Accounts, 3);
    db.execute(QStringLiteral(
        "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, ARGLAccountID, "
        "GainLossExchangeGLAccntID) VALUES (1, 'Home', 0, 1, NULL), (2, 'Away', 1.37, 1, 2);"
        "INSERT INTO Tax (TaxID, TaxName, Rate, TaxCode, TaxDescription, TaxGLAccountID) "
        "VALUES (1, 'GST', 5, 'G', 'GST', 4);"
        "INSERT INTO ItemType (ItemTypeID, TypeName, Inventory, CostingMethod) "
        "VALUES (1, 'Stock', 1, 1), (2, 'Labour', 0, 1);"
        "INSERT INTO Item (ItemID, ItemNo, ItemDescription, ItemTypeID, SalesGLAccountID, "
        "COGSGLAccountID, InventoryGLAccountID, WgtAvgCost, Suspended) VALUES "
        "(1, 'WID', 'Widget', 1, 5, 6, 7, 43300, 0), (2, 'SVC', 'Service', 2, 8, NULL, NULL, "
        "NULL, 0)"));
    bench::posting::insertParties(
        db,
        QStringLiteral("INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID, "
                       "Tax1ID) VALUES (?, ?, ?, ?, 1)"),
        Customers, 10000, [](int c) { return QString::number(1001 + c); },
        QStringLiteral("Customer %1"));
    store::Query invoice = db.query(QStringLiteral(
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
        "Owing, GLYear, GLPeriod, Printed, Posted, TimeInvoice, Tax1ID, Tax1Code, Tax1Rate, "
        "TaxableAmtCode1, TaxableAmount1) VALUES (?, ?, ?, ?, ?, ?, 2026, ?, 1, 0, 0, 1, 'G', 5, "
        "'G', ?)"));
    store::Query line = db.query(
        QStringLiteral("INSERT INTO ARInvDet (ARInvoiceID, Seq, Quantity, ItemID, UnitPrice, "
                       "TaxCodes) VALUES (?, ?, ?, ?, ?, 'G')"));
    quint32 seed = 12345;
    for (int i = 1; i <= count; ++i) {
        const int period = 1 + i % 12;
        qint64 base = 0;
        for (int seq = 1; seq <= LinesPerInvoice; ++seq) {
            seed = seed * 1103515245u + 12345u;
            const qint64 price = static_cast<qint64>(seed % 5000 + 1) * 20 * 100;
            const int quantity = 1 + static_cast<int>(seed >> 20) % 5;
            base += quantity * price;
            line.bindInteger(1, i).bindInteger(2, seq).bindReal(3, quantity);
            line.bindInteger(4, seq == 2 ? 2 : 1)
                .bindMoney(5, core::Money::fromTenThousandths(price));
            line.exec();
            line.reset();
        }
        const qint64 total = base + base / 20;
        invoice.bindInteger(1, i)
            .bindInteger(2, 10000 + i % Customers)
            .bindText(3, QString::number(100000 + i))
            .bindDate(4, QDate(2026, period, 1))
            .bindMoney(5, core::Money::fromTenThousandths(total))
            .bindMoney(6, core::Money::fromTenThousandths(total))
            .bindInteger(7, period)
            .bindMoney(8, core::Money::fromTenThousandths(base));
        invoice.exec();
        invoice.reset();
    }
}

struct Item {
    int sales = 0;
    int cogs = 0;
    int inventory = 0;
    sqlite3_int64 cost = 0;
    bool stocked = false;
};

struct Currency {
    double rate = 0;
    int receivable = 0;
    int gainLoss = 0;
};

struct SoldLine {
    double quantity = 0;
    sqlite3_int64 price = 0;
    sqlite3_int64 item = 0;
};

struct Invoice {
    sqlite3_int64 id = 0;
    sqlite3_int64 customerID = 0;
    std::string invoiceNo;
    sqlite3_int64 amount = 0;
    int year = 0;
    int period = 0;
    int currency = 0;
    int tax = 0;
    double taxRate = 0;
    sqlite3_int64 taxable = 0;
    std::vector<SoldLine> lines;
};

// The invoices due with their lines, in one read.
std::vector<Invoice> invoicesDue(sqlite3* db, int most)
{
    return bench::posting::documentsDue<Invoice>(
        db,
        "SELECT I.ARInvoiceID, I.CustomerID, I.InvoiceNo, I.InvoiceAmount, I.GLYear, I.GLPeriod, "
        "C.CurrencyID, I.Tax1ID, I.Tax1Rate, I.TaxableAmount1, D.Quantity, D.UnitPrice, D.ItemID "
        "FROM ARInv I LEFT JOIN Customer C ON I.CustomerID = C.CustomerID JOIN ARInvDet D ON "
        "D.ARInvoiceID = I.ARInvoiceID WHERE coalesce(I.Posted, 0) = 0 AND coalesce(I.Printed, "
        "0) = 1 ORDER BY I.ARInvoiceID, D.Seq",
        most,
        [](sqlite3_stmt* read) {
            return Invoice{sqlite3_column_int64(read, 0),
                           sqlite3_column_int64(read, 1),
                           bench::posting::columnText(read, 2),
                           sqlite3_column_int64(read, 3),
                           sqlite3_column_int(read, 4),
                           sqlite3_column_int(read, 5),
                           sqlite3_column_int(read, 6),
                           sqlite3_column_int(read, 7),
                           sqlite3_column_double(read, 8),
                           sqlite3_column_int64(read, 9),
                           {}};
        },
        [&](Invoice& invoice, sqlite3_stmt* read) {
            invoice.lines.push_back({sqlite3_column_double(read, 10),
                                     sqlite3_column_int64(read, 11),
                                     sqlite3_column_int64(read, 12)});
        });
}

void throughPlainSqlite(const QString& path, Commits commits, int sample)
{
    using bench::plain::converted;
    using bench::plain::run;
    sqlite3* db = bench::plain::open(path);
    {
        const std::vector<Invoice> invoices = invoicesDue(db, sample);
        bench::posting::Statements statements(db);
        std::map<int, Currency> currencies;
        sqlite3_stmt* readCurrencies = statements(
            "SELECT CurrencyID, ExchangeRate, ARGLAccountID, GainLossExchangeGLAccntID FROM "
            "Currency");
        while (sqlite3_step(readCurrencies) == SQLITE_ROW)
            currencies[sqlite3_column_int(readCurrencies, 0)] = Currency{
                sqlite3_column_double(readCurrencies, 1), sqlite3_column_int(readCurrencies, 2),
                sqlite3_column_int(readCurrencies, 3)};
        std::map<int, int> taxAccounts;
        sqlite3_stmt* readTaxes = statements("SELECT TaxID, TaxGLAccountID FROM Tax");
        while (sqlite3_step(readTaxes) == SQLITE_ROW)
            taxAccounts[sqlite3_column_int(readTaxes, 0)] = sqlite3_column_int(readTaxes, 1);
        std::map<sqlite3_int64, Item> items;
        sqlite3_stmt* readItems = statements(
            "SELECT I.ItemID, I.SalesGLAccountID, I.COGSGLAccountID, I.InventoryGLAccountID, "
            "I.WgtAvgCost, coalesce(T.Inventory, 0) FROM Item I LEFT JOIN ItemType T ON "
            "T.ItemTypeID = I.ItemTypeID");
        while (sqlite3_step(readItems) == SQLITE_ROW)
            items[sqlite3_column_int64(readItems, 0)] =
                Item{sqlite3_column_int(readItems, 1), sqlite3_column_int(readItems, 2),
                     sqlite3_column_int(readItems, 3), sqlite3_column_int64(readItems, 4),
                     sqlite3_column_int(readItems, 5) != 0};

        sqlite3_stmt* posted =
            statements("UPDATE ARInv SET Posted = 1, ExchangeRate = ? WHERE ARInvoiceID = ?");
        bench::posting::PlainLedger ledger(
            db, {"'AR'", "'Inv'", "CustomerID", "ARInvoiceID", "CBalance"}, commits);
        auto& [vouchers, balances, numbering, groups] = ledger;
        std::vector<Line> voucher;
        for (const Invoice& invoice : invoices) {
            const Currency& currency = currencies[invoice.currency];
            voucher.clear();
            sqlite3_int64 difference = 0;
            const auto credit = [&](int account, sqlite3_int64 given) {
                const sqlite3_int64 home = converted(given, currency.rate);
                difference += home - given;
                voucher.push_back(Line{account, -home});
            };
            for (const SoldLine& line : invoice.lines) {
                // Whole quantities of whole cents: the extension needs no rounding.
                const sqlite3_int64 ext =
                    std::llround(line.quantity * static_cast<double>(line.price));
                const Item& item = items[line.item];
                credit(item.sales, ext);
                if (item.stocked && item.cogs > 0 && item.inventory > 0) {
                    // Quantity x cost, to whole cents as the run rounds it.
                    const sqlite3_int64 cost = converted(item.cost, line.quantity);
                    if (cost != 0) {
                        voucher.push_back(Line{item.cogs, cost});
                        voucher.push_back(Line{item.inventory, -cost});
                    }
                }
            }
            const sqlite3_int64 tax = converted(invoice.taxable, invoice.taxRate / 100);
            if (tax != 0)
                credit(taxAccounts[invoice.tax], tax);
            voucher.push_back(Line{currency.receivable, invoice.amount});
            if (difference != 0)
                voucher.push_back(Line{currency.gainLoss, difference});

            groups.beginDocument();
            sqlite3_bind_double(posted, 1, currency.rate);
            sqlite3_bind_int64(posted, 2, invoice.id);
            run(db, posted);
            balances.add(invoice.customerID, invoice.amount);
            const auto numbers = numbering.allocate(invoice.year, invoice.period);
            vouchers.write({numbers.jvid, invoice.year, invoice.period, numbers.number,
                            "2026-06-30", "AR Invoice " + invoice.invoiceNo, invoice.customerID,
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
    definition.documents = QStringLiteral("printed AR invoices of %1 lines").arg(LinesPerInvoice);
    definition.countOption = QStringLiteral("--invoices");
    definition.countHelp = QStringLiteral("AR invoices to post");
    definition.counted = QStringLiteral("AR invoices of %1 lines").arg(LinesPerInvoice);
    definition.folderName = QStringLiteral("bench_ar_posting");
    definition.books = fillBooks;
    definition.run = [](store::Database& db, store::BusyHandler& busy) {
        return ar::postARInvoices(db, busy, nullptr, false, RunDate);
    };
    definition.plain = throughPlainSqlite;
    definition.compared = {
        {"ARInv", {}}, {"CBalance", {}}, {"JVCtl", {}}, {"JV", {}}, {"JVDet", {}}};
    return bench::posting::runPostingBenchmark(argc, argv, definition);
}
