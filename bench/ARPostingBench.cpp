// Posts printed AR invoices of 3 lines through the posting run and the same work through plain
// sqlite3_* code (each invoice read again in a savepoint of its own with its lines, Posted and the
// rate set, the customer's balance raised or created, JVCtl advanced, the voucher header and its
// lines: sales converted into the home currency, the cost pair of a stocked item, the tax, the
// receivable and the exchange line), the same pragmas, a new books file with the same invoices for
// each side and run. Plain code runs twice: in the same groups as the run (250 invoices or 250 ms
// to a commit), and in the old form of one commit per invoice, to show the gain. Prints the
// median of each, the ratio to the grouped figure and the gain.
//
//   bench_ar_posting [--invoices N] [--runs R] [--max-ratio X] [--min-gain G] [--sample S]
//                    [--dir DIR]
// The options are those of bench_ap_posting.

#include "ARInvoicePosting.h"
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
    "Posts AR invoices of 3 lines through the posting run and through plain sqlite3 code "
    "with the same durability; prints every run, the medians and the ratio.";

using namespace bench::plain;

constexpr int LinesPerInvoice = 3;
constexpr int Accounts = 60;
constexpr int Customers = 200;
const QDate RunDate(2026, 6, 30);

// Books with a chart, two currencies (rate 0 and rate 1.37), GST 5% code G, a stocked item and a
// service, customers in both currencies and `count` printed invoices of three lines each, every
// line under G in amounts of whole 20 cents so the tax is exact.
QString booksWithInvoices(const QTemporaryDir& dir, int run, const char* kind, int count)
{
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QString::fromLatin1(kind)).arg(run));
    auto db = store::Database::create(path);
    store::Transaction transaction(*db);
    store::Query account =
        db->query(QStringLiteral("INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, "
                                 "AccountType) VALUES (?, ?, ?, 3)"));
    for (int id = 1; id <= Accounts; ++id) {
        account.bindInteger(1, id)
            .bindText(2, QString::number(1000 + id))
            .bindText(3, QStringLiteral("Account %1").arg(id));
        account.exec();
        account.reset();
    }
    db->execute(QStringLiteral(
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
    store::Query customer = db->query(
        QStringLiteral("INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID, "
                       "Tax1ID) VALUES (?, ?, ?, ?, 1)"));
    for (int c = 0; c < Customers; ++c) {
        customer.bindInteger(1, 10000 + c)
            .bindText(2, QString::number(1001 + c))
            .bindText(3, QStringLiteral("Customer %1").arg(c))
            .bindInteger(4, 1 + c % 2);
        customer.exec();
        customer.reset();
    }
    store::Query invoice = db->query(QStringLiteral(
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
        "Owing, GLYear, GLPeriod, Printed, Posted, TimeInvoice, Tax1ID, Tax1Code, Tax1Rate, "
        "TaxableAmtCode1, TaxableAmount1) VALUES (?, ?, ?, ?, ?, ?, 2026, ?, 1, 0, 0, 1, 'G', 5, "
        "'G', ?)"));
    store::Query line = db->query(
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
    transaction.commit();
    return path;
}

double throughPostingRun(const QString& path, int expected)
{
    QElapsedTimer timer;
    timer.start();
    auto db = store::Database::open(path);
    bench::NeverBusy busy;
    const gl::PostingResult result = ar::postARInvoices(*db, busy, nullptr, false, RunDate);
    if (result.posted != expected) {
        std::fprintf(stderr, "posted %d of %d: %s\n", result.posted, expected,
                     result.message.toUtf8().constData());
        std::exit(2);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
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

enum class Commits { Grouped, PerInvoice };

// `sample` > 0: only the first `sample` invoices are posted and the time is scaled to all.
double throughPlainSqlite(const QString& path, Commits commits, int sample = 0)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = open(path);
    std::vector<sqlite3_int64> ids;
    sqlite3_stmt* due = prepare(db, "SELECT ARInvoiceID FROM ARInv WHERE coalesce(Posted, 0) = 0 "
                                    "AND coalesce(Printed, 0) = 1 ORDER BY ARInvoiceID");
    while (sqlite3_step(due) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(due, 0));
    sqlite3_finalize(due);
    const double all = static_cast<double>(ids.size());
    if (sample > 0 && static_cast<size_t>(sample) < ids.size())
        ids.resize(static_cast<size_t>(sample));
    const double scale = ids.empty() ? 1.0 : all / static_cast<double>(ids.size());
    std::map<int, Currency> currencies;
    sqlite3_stmt* readCurrencies = prepare(
        db, "SELECT CurrencyID, ExchangeRate, ARGLAccountID, GainLossExchangeGLAccntID FROM "
            "Currency");
    while (sqlite3_step(readCurrencies) == SQLITE_ROW)
        currencies[sqlite3_column_int(readCurrencies, 0)] =
            Currency{sqlite3_column_double(readCurrencies, 1),
                     sqlite3_column_int(readCurrencies, 2), sqlite3_column_int(readCurrencies, 3)};
    sqlite3_finalize(readCurrencies);
    std::map<int, int> taxAccounts;
    sqlite3_stmt* readTaxes = prepare(db, "SELECT TaxID, TaxGLAccountID FROM Tax");
    while (sqlite3_step(readTaxes) == SQLITE_ROW)
        taxAccounts[sqlite3_column_int(readTaxes, 0)] = sqlite3_column_int(readTaxes, 1);
    sqlite3_finalize(readTaxes);
    std::map<sqlite3_int64, Item> items;
    sqlite3_stmt* readItems = prepare(
        db, "SELECT I.ItemID, I.SalesGLAccountID, I.COGSGLAccountID, I.InventoryGLAccountID, "
            "I.WgtAvgCost, coalesce(T.Inventory, 0) FROM Item I LEFT JOIN ItemType T ON "
            "T.ItemTypeID = I.ItemTypeID");
    while (sqlite3_step(readItems) == SQLITE_ROW)
        items[sqlite3_column_int64(readItems, 0)] =
            Item{sqlite3_column_int(readItems, 1), sqlite3_column_int(readItems, 2),
                 sqlite3_column_int(readItems, 3), sqlite3_column_int64(readItems, 4),
                 sqlite3_column_int(readItems, 5) != 0};
    sqlite3_finalize(readItems);

    sqlite3_stmt* begin = prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = prepare(db, "COMMIT");
    sqlite3_stmt* savepoint = prepare(db, "SAVEPOINT document");
    sqlite3_stmt* release = prepare(db, "RELEASE document");
    sqlite3_stmt* read = prepare(
        db, "SELECT I.CustomerID, I.InvoiceNo, I.InvoiceAmount, I.GLYear, I.GLPeriod, "
            "C.CurrencyID, I.Tax1ID, I.Tax1Code, I.Tax1Rate, I.TaxableAmtCode1, I.TaxableAmount1 "
            "FROM ARInv I LEFT JOIN Customer C ON I.CustomerID = C.CustomerID "
            "WHERE I.ARInvoiceID = ?");
    sqlite3_stmt* lines = prepare(db, "SELECT Quantity, UnitPrice, ItemID FROM ARInvDet WHERE "
                                      "ARInvoiceID = ? ORDER BY Seq");
    sqlite3_stmt* posted =
        prepare(db, "UPDATE ARInv SET Posted = 1, ExchangeRate = ? WHERE ARInvoiceID = ? AND "
                    "coalesce(Posted, 0) = 0 AND coalesce(Printed, 0) = 1");
    sqlite3_stmt* addBalance =
        prepare(db, "UPDATE CBalance SET Balance = coalesce(Balance, 0) + ? WHERE CustomerID = ?");
    sqlite3_stmt* newBalance =
        prepare(db, "INSERT INTO CBalance (CustomerID, Balance) VALUES (?, ?)");
    sqlite3_stmt* header = prepare(
        db, "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
            "TransDescription, CustomerID, ARInvoiceID, JVAmount, Posted, AutoReverse) "
            "VALUES (?, ?, ?, ?, 'AR', 'Inv', '2026-06-30', ?, ?, ?, ?, 0, 0)");
    sqlite3_stmt* jvLine =
        prepare(db, "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)");
    JVNumbering numbering(db);

    struct Line {
        int account;
        sqlite3_int64 amount;
    };
    std::vector<Line> voucher;
    int inGroup = 0;
    long long groupStart = milliseconds();
    if (commits == Commits::Grouped)
        run(db, begin);
    for (const sqlite3_int64 id : ids) {
        if (commits == Commits::PerInvoice)
            run(db, begin);
        run(db, savepoint);
        sqlite3_bind_int64(read, 1, id);
        mustBeOk(sqlite3_step(read), db);
        const sqlite3_int64 customerID = sqlite3_column_int64(read, 0);
        const std::string invoiceNo = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
        const sqlite3_int64 amount = sqlite3_column_int64(read, 2);
        const int year = sqlite3_column_int(read, 3);
        const int period = sqlite3_column_int(read, 4);
        const Currency& currency = currencies[sqlite3_column_int(read, 5)];
        const int taxAccount = taxAccounts[sqlite3_column_int(read, 6)];
        const double taxRate = sqlite3_column_double(read, 8);
        const sqlite3_int64 taxable = sqlite3_column_int64(read, 10);
        sqlite3_reset(read);

        voucher.clear();
        sqlite3_int64 difference = 0;
        const auto credit = [&](int account, sqlite3_int64 given) {
            const sqlite3_int64 home = converted(given, currency.rate);
            difference += home - given;
            voucher.push_back(Line{account, -home});
        };
        sqlite3_bind_int64(lines, 1, id);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const double quantity = sqlite3_column_double(lines, 0);
            // Whole quantities of whole cents: the extension needs no rounding.
            const sqlite3_int64 ext =
                std::llround(quantity * static_cast<double>(sqlite3_column_int64(lines, 1)));
            const Item& item = items[sqlite3_column_int64(lines, 2)];
            credit(item.sales, ext);
            if (item.stocked && item.cogs > 0 && item.inventory > 0) {
                // Quantity x cost, to whole cents as the run rounds it.
                const sqlite3_int64 cost = converted(item.cost, quantity);
                if (cost != 0) {
                    voucher.push_back(Line{item.cogs, cost});
                    voucher.push_back(Line{item.inventory, -cost});
                }
            }
        }
        sqlite3_reset(lines);
        const sqlite3_int64 tax = converted(taxable, taxRate / 100);
        if (tax != 0)
            credit(taxAccount, tax);
        voucher.push_back(Line{currency.receivable, amount});
        if (difference != 0)
            voucher.push_back(Line{currency.gainLoss, difference});

        sqlite3_bind_double(posted, 1, currency.rate);
        sqlite3_bind_int64(posted, 2, id);
        run(db, posted);
        sqlite3_bind_int64(addBalance, 1, amount);
        sqlite3_bind_int64(addBalance, 2, customerID);
        run(db, addBalance);
        if (sqlite3_changes(db) == 0) {
            sqlite3_bind_int64(newBalance, 1, customerID);
            sqlite3_bind_int64(newBalance, 2, amount);
            run(db, newBalance);
        }

        const JVNumbering::Numbers numbers = numbering.allocate(year, period);
        sqlite3_int64 debits = 0;
        for (const Line& l : voucher)
            debits += l.amount > 0 ? l.amount : 0;
        const std::string description = "AR Invoice " + invoiceNo;
        sqlite3_bind_int64(header, 1, numbers.jvid);
        sqlite3_bind_int(header, 2, year);
        sqlite3_bind_int(header, 3, period);
        sqlite3_bind_int64(header, 4, numbers.number);
        sqlite3_bind_text(header, 5, description.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(header, 6, customerID);
        sqlite3_bind_int64(header, 7, id);
        sqlite3_bind_int64(header, 8, debits);
        run(db, header);
        int seq = 0;
        for (const Line& l : voucher) {
            sqlite3_bind_int64(jvLine, 1, numbers.jvid);
            sqlite3_bind_int(jvLine, 2, ++seq);
            sqlite3_bind_int(jvLine, 3, l.account);
            sqlite3_bind_int64(jvLine, 4, l.amount);
            run(db, jvLine);
        }
        run(db, release);
        if (commits == Commits::PerInvoice) {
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
    for (sqlite3_stmt* statement : {begin, commit, savepoint, release, read, lines, posted,
                                    addBalance, newBalance, header, jvLine})
        sqlite3_finalize(statement);
    // The numbering's statements are finalized when it goes out of scope, after this: the
    // connection closes then.
    sqlite3_close_v2(db);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 * scale;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Arguments arguments(10000, 3);
    bench::parseOptions(QCoreApplication::arguments(), QString::fromUtf8(Description),
                        bench::postingOptions(arguments, QStringLiteral("--invoices"),
                                              QStringLiteral("AR invoices to post")));
    QTemporaryDir dir =
        arguments.directory.isEmpty()
            ? QTemporaryDir()
            : QTemporaryDir(arguments.directory + QStringLiteral("/bench_ar_posting-XXXXXX"));
    const int invoices = arguments.count;
    const std::vector<bench::Side> sides = {
        {"posting run:",
         [&](const QString& file) {
             return throughPostingRun(file, invoices);
         }},
        {"plain sqlite, grouped:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::Grouped);
         }},
        {"plain sqlite, per invoice:",
         [&](const QString& file) {
             return throughPlainSqlite(file, Commits::PerInvoice, arguments.sample);
         }},
    };
    const auto times = bench::timeSides(
        arguments.runs,
        [&](int run, const char* side) { return booksWithInvoices(dir, run, side, invoices); },
        sides);
    return bench::reportSides(QStringLiteral("post %1 AR invoices of %2 lines, median of %3 runs")
                                  .arg(invoices)
                                  .arg(LinesPerInvoice)
                                  .arg(arguments.runs),
                              sides, times, arguments.maxRatio, arguments.minGain);
}
