// The first record of a kind is number 0: a new company's first documents are numbered from 0,
// and books brought from elsewhere may hold a customer, an account or a job 0 as well. Record 0
// is a record like any other in every document window and every posting run; "none" is never 0.

#include "APCheques.h"
#include "APInvoices.h"
#include "ARInvoices.h"
#include "ARPayments.h"
#include "AccessChecker.h"
#include "Banks.h"
#include "Commands.h"
#include "CompanyRecord.h"
#include "Currencies.h"
#include "Customers.h"
#include "DateEdit.h"
#include "DocumentLinesEditor.h"
#include "DocumentLinesModel.h"
#include "DocumentWindows.h"
#include "Employees.h"
#include "GLAccounts.h"
#include "GettingStarted.h"
#include "Items.h"
#include "JVLinesModel.h"
#include "Jobs.h"
#include "JournalVouchers.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "OpenWindows.h"
#include "Query.h"
#include "ScriptedResponder.h"
#include "TableLocks.h"
#include "TaskLinesEditor.h"
#include "Taxes.h"
#include "TestBooks.h"
#include "TfrmAPCheque.h"
#include "TfrmAPInvoice.h"
#include "TfrmARInvoice.h"
#include "TfrmARPayment.h"
#include "TfrmJV.h"
#include "TfrmJob.h"
#include "TfrmTimeSheet.h"
#include "TimeSheets.h"
#include "UrlOpener.h"
#include "Vendors.h"
#include "WindowContext.h"
#include "dmLookUps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Checks that record 0 is treated as a real record in every document window and every tamsel-cli
// posting run or batch, and that new books number their first documents from 0. FirstRecordBooks
// builds books in which every account, currency, bank, tax, customer, vendor, item, employee, task
// type, job and task a document can name is number 0. The first test passes one FirstRecordBooks
// through fifteen steps in a fixed order, and later steps rely on what earlier ones saved or
// posted. The AP cheque pays the invoice A-1 that the AP invoice window saved, the AR payment pays
// the invoice number kept in arInvoiceNo, and invoice-time bills the time sheet entered in an
// earlier step. Window steps fill widgets, call runOk and query the tables; run steps call cli and
// check what was posted.
class NoUrls : public ui::UrlOpener {
public:
    // Does nothing, so no URL leaves the test.
    void openUrl(const QUrl&) override {}
};

// Grants every access check, so no window turns the user away.
class EveryRight : public ui::AccessChecker {
public:
    bool CheckAccess(const QString&, const QString&) override { return true; }
};

// Nobody else uses the books: a busy table is not waited for.
class NobodyWaits : public store::BusyHandler {
public:
    // Answers Cancel at once instead of waiting for the table to become free.
    store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
};

// IDs of the chart's accounts, used by the setup and by the SQL checks. Supplies is 0, so every
// line posted to it exercises record 0; Services is 5, which is the number in the task type's
// INSERT and in postTimeInvoice's check.
constexpr int Supplies = 0; // "5000": the account documents choose for their lines
constexpr int Bank = 1;
constexpr int Receivables = 2;
constexpr int Payables = 3;
constexpr int TaxPayable = 4;
constexpr int Services = 5; // the task type's sales account
constexpr int DiscountsAllowed = 6;
constexpr int DiscountsEarned = 7;
constexpr int GainLoss = 8;

// New books (as `tamsel-cli init` makes them) whose first record of every kind a document
// refers to is number 0: account, currency, bank, tax, customer, vendor, item, employee, task
// type, job and task. The documents get their numbers from their counters, so the first of
// each is 0 too.
struct FirstRecordBooks {
    // The initializers depend on the order in which the fields are declared. messages needs
    // responder, lookups needs books and locale, and context needs urls. Moving any of these
    // fields below its user would hand over an object that has not been built yet.
    FirstRecordBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        // These are pointers set after construction. They refer to fields of this object, so the
        // context is only valid while the object lives.
        context.access = &access;
        context.documents = &documents;
        company.companyName = u"First Steps Ltd"_s;
        company.fiscalYear = 2026;
        company.defaultPeriodYYYY = 2026;
        company.defaultPeriodPP = 3;
        // The dollars row inserted below is currency 0.
        company.defaultCurrencyID = 0;
        company::insertCompany(db(), company);
        const struct {
            int id;
            const char* number;
            const char* name;
            int type;
        } accounts[] = {
            {Supplies, "5000", "Supplies", 4},          {Bank, "1000", "Bank", 1},
            {Receivables, "1100", "Receivables", 1},    {Payables, "2000", "Payables", 2},
            {TaxPayable, "2100", "Tax Payable", 2},     {Services, "4100", "Services", 3},
            {DiscountsAllowed, "4900", "Discounts", 4}, {DiscountsEarned, "5900", "Earned", 3},
            {GainLoss, "9020", "Gain/Loss", 4},
        };
        // Each account is inserted with its fixed ID, so the checks can refer to it by the
        // constants above.
        for (const auto& account : accounts)
            gl::insertAccount(db(),
                              gl::GLAccountRow{account.id, QString::fromLatin1(account.number),
                                               QString::fromLatin1(account.name), QString(),
                                               account.type, false});
        // Currency 0 routes postings: AP to Payables, AR to Receivables, and discounts to their
        // own accounts. Its default write-off account is Supplies (0), which is the account
        // arPaymentWindow expects its write-off line to pick.
        reference::CurrencyRow dollars;
        dollars.currencyID = 0;
        dollars.currencyName = u"US Dollars"_s;
        dollars.gainLossExchangeGLAccntID = GainLoss;
        dollars.apGLAccountID = Payables;
        dollars.apDiscGLAccountID = DiscountsEarned;
        dollars.arGLAccountID = Receivables;
        dollars.arDiscGLAccountID = DiscountsAllowed;
        dollars.dfltWriteOffGLAccountID = Supplies;
        reference::insertCurrency(db(), dollars);
        // Bank 0 is the only bank. The cheque and payment windows are expected to choose it once
        // the vendor or customer is picked.
        reference::insertBank(db(), {0, u"Main Bank"_s, 0, Bank});
        // Tax 0 charges 5 under code "T" and posts to TaxPayable. Item I0 carries the code "T", so
        // two of it at 10.00 make 20.00 plus 1.00 tax, stored as 210000.
        reference::insertTax(db(), {0, u"Sales Tax"_s, 5, u"T"_s, u"Sales Tax"_s, TaxPayable});

        ar::Customer customer;
        customer.customerNo = u"C0"_s;
        customer.customerName = u"First Customer"_s;
        customer.currencyID = 0;
        customer.tax1ID = 0;
        customer.netDays = 30;
        // An empty problem means the save succeeded. Later checks find this customer as CustomerID
        // 0.
        EXPECT_FALSE(ar::saveCustomer(db(), customer, std::nullopt).problem);
        ap::Vendor vendor;
        vendor.vendorNo = u"V0"_s;
        vendor.vendorName = u"First Vendor"_s;
        vendor.currencyID = 0;
        EXPECT_FALSE(ap::saveVendor(db(), vendor, std::nullopt).problem);
        reference::Item item;
        item.itemNo = u"I0"_s;
        item.itemDescription = u"Paper"_s;
        item.taxCodes = u"T"_s;
        // Money is counted in ten-thousandths: 100000 is a unit price of 10.00.
        item.unitPrice = core::Money::fromTenThousandths(100000);
        item.salesGLAccountID = Supplies;
        EXPECT_FALSE(reference::saveItem(db(), item, std::nullopt).problem);
        // The program numbers employees and task types from 1: these come from other books.
        db().execute(u"INSERT INTO Employee (EmployeeID, EmployeeName) VALUES (0, 'Pat Lee')"_s);
        // Rate 600000 is 60.00 an hour, and sales account 5 is Services. Two hours bill 1200000,
        // which postTimeInvoice checks on account 5.
        db().execute(u"INSERT INTO TaskType (TaskTypeID, TypeName, Rate, TaxCodes, "
                     u"SalesGLAccountID) VALUES (0, 'Design', 600000, 'T', 5)"_s);
        // The job's customer and project leader are both record 0. jobWindow later reads it back
        // as job 0.
        timebilling::JobRow job;
        job.jobName = u"Website"_s;
        job.customerID = 0;
        job.projectLeaderID = 0;
        job.requestedOn = QDate(2026, 3, 2);
        job.priority = 10;
        EXPECT_FALSE(timebilling::saveJob(db(), job, std::nullopt).problem);
        timebilling::TaskRow task;
        // Task 0 of job 0 uses task type 0 and employee 0, so the time sheet and the job window
        // both reach record 0 through it.
        task.jobID = 0;
        task.taskID = 0;
        task.taskName = u"Layout"_s;
        task.taskTypeID = 0;
        task.employeeID = 0;
        EXPECT_FALSE(timebilling::saveTask(db(), task, std::nullopt, 1).problem);
    }
    // The steps create their windows with new and never delete them; they are removed here.
    ~FirstRecordBooks() { testsupport::deleteOpenWindows(); }

    store::Database& db() { return books.db(); }

    // Returns the first column of the first row, or -1 when the query gives no row. It also reads
    // balances and Owing amounts, not only counts.
    qint64 count(const QString& sql)
    {
        store::Query read = db().query(sql);
        return read.next() ? read.integer(0) : -1;
    }

    // A posting run or batch as `tamsel-cli` runs it on these books.
    int cli(const QStringList& arguments)
    {
        // Both streams are captured, so a failed run can show its output in the assertion message.
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // The books' data directory is passed with --data; the empty temporary directory stands as
        // the program directory.
        const int code = cli::runCli(programDirectory.path(),
                                     QStringList{u"--data"_s, books.dataDirectory()} + arguments,
                                     outStream, errStream);
        // QTextStream buffers its writes. Without the flush, out and err could still be empty when
        // they are read.
        outStream.flush();
        errStream.flush();
        cliOutput = out + err;
        return code;
    }

    testsupport::TestBooks books;
    QTemporaryDir programDirectory;
    company::Company company;
    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    NoUrls urls;
    EveryRight access;
    ui::DocumentWindows documents;
    ui::WindowContext context;
    NobodyWaits busy;
    QString cliOutput;
    QString arInvoiceNo; // the number the AR invoice window gave invoice 0
};

// As the user types into a box: the box knows it was edited.
void typeInto(QLineEdit* edit, const QString& text)
{
    // Selecting everything first makes the typed text replace whatever the box already held.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Edits a cell through the model's setData with EditRole. Returns false when the model rejects the
// text, so callers can assert on it.
template <typename Model> bool setCell(Model* model, int row, int column, const QString& text)
{
    return model->setData(model->index(row, column), QVariant(text), Qt::EditRole);
}

// --- The document windows ---

void journalVoucherWindow(FirstRecordBooks& books)
{
    gl::JournalVoucher voucher =
        gl::newJournalVoucher(books.db(), books.company, QDate(2026, 3, 2));
    // No JV exists yet, so the counter gives the first voucher number 0.
    ASSERT_EQ(voucher.header.jvid, 0);
    auto* window = new gl::TfrmJV(books.context, books.company, voucher, true);
    window->show();
    window->description()->setText(u"Opening supplies"_s);
    std::vector<int> rows;
    // Two lines that balance: +100.00 on account 5000 (ID 0) and -100.00 on account 1000.
    for (const auto& [amount, account] :
         {std::pair{u"100.00"_s, u"5000"_s}, {u"-100.00"_s, u"1000"_s}}) {
        rows.push_back(window->grid()->appendLine());
        ASSERT_TRUE(window->lines()->setAmountText(rows.back(), amount));
        ASSERT_TRUE(window->lines()->setAccountNumber(rows.back(), account));
    }
    // The account number "5000" has to resolve to ID 0 and not be read as "no account".
    EXPECT_EQ(window->lines()->accountIdAt(rows.front()), std::optional<int>(Supplies));
    // If the save fails, the failure message shows every text the responder was asked, joined with
    // '|'.
    ASSERT_TRUE(window->runOk()) << books.responder.texts().join(u'|').toStdString();
    // 100.00 is stored as 1000000 ten-thousandths.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JVDet WHERE JVID = 0 AND GLAccountID = 0 AND "
                          u"GLAmount = 1000000"_s),
              1);
}

void apInvoiceWindow(FirstRecordBooks& books)
{
    const ap::APInvoice invoice = ap::newAPInvoice(books.db(), books.company, QDate(2026, 3, 3));
    ASSERT_EQ(invoice.apInvoiceID, 0);
    auto* window = new ap::TfrmAPInvoice(books.context, books.company, invoice, true);
    window->show();
    ASSERT_TRUE(window->chooseVendorNumber(u"V0"_s));
    window->invoiceNo()->setText(u"A-1"_s);
    typeInto(window->amount(), u"300.00"_s);
    // keyClicks does not move focus, so the signal is raised by hand. This applies the amount the
    // way leaving the box would.
    emit window->amount()->editingFinished();
    const int row = window->grid()->appendLine();
    // The single line matches the 300.00 header amount.
    ASSERT_TRUE(window->lines()->setAmountText(row, u"300.00"_s));
    ASSERT_TRUE(window->lines()->setAccountNumber(row, u"5000"_s));
    ASSERT_TRUE(window->runOk()) << books.responder.texts().join(u'|').toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APInv WHERE APInvoiceID = 0 AND VendorID = 0"_s),
              1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APInvDet WHERE APInvoiceID = 0 AND "
                          u"GLAccountID = 0"_s),
              1);
}

void apChequeWindow(FirstRecordBooks& books)
{
    const ap::APCheque cheque = ap::newAPCheque(books.db(), books.company, QDate(2026, 3, 10));
    ASSERT_EQ(cheque.chequeID, 0);
    auto* window = new ap::TfrmAPCheque(books.context, books.company, cheque, true);
    window->show();
    ASSERT_TRUE(window->chooseVendorNumber(u"V0"_s));
    // The bank is chosen from the vendor's currency, which is currency 0, and the only bank in it
    // is 0.
    EXPECT_EQ(window->bank()->currentId(), std::optional<qint64>(0)) << "the vendor's currency";
    window->chequeNo()->setText(u"101"_s);
    const int row = window->grid()->appendLine();
    // "A-1" is the invoice saved by apInvoiceWindow; it has to resolve to APInvoiceID 0.
    ASSERT_TRUE(setCell(window->lines(), row, ap::TfrmAPCheque::InvoiceNo, u"A-1"_s));
    EXPECT_EQ(window->lines()->lineAt(row).application.apInvoiceID, std::optional<qint64>(0));
    // The cheque pays 200.00 of the 300.00 invoice, which leaves 100.00 owing for postAPCheques
    // and chequeRun to check.
    ASSERT_TRUE(setCell(window->lines(), row, ap::TfrmAPCheque::Payment, u"200.00"_s));
    ASSERT_TRUE(window->runOk()) << books.responder.texts().join(u'|').toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq WHERE ChequeID = 0 AND VendorID = 0 AND "
                          u"BankID = 0 AND ChequeAmount = 2000000"_s),
              1);
    EXPECT_EQ(
        books.count(u"SELECT count(*) FROM APInvChq WHERE ChequeID = 0 AND APInvoiceID = 0"_s), 1);
}

void arInvoiceWindow(FirstRecordBooks& books)
{
    // newARInvoice takes the busy handler and returns an empty optional when it gives no invoice;
    // the assertion stops the step in that case.
    const std::optional<ar::ARInvoice> invoice =
        ar::newARInvoice(books.db(), books.company, QDate(2026, 3, 4), books.busy);
    ASSERT_TRUE(invoice);
    ASSERT_EQ(invoice->arInvoiceID, 0);
    auto* window = new ar::TfrmARInvoice(books.context, books.company, *invoice, true);
    window->show();
    ASSERT_TRUE(window->chooseCustomerNumber(u"C0"_s));
    const int row = window->grid()->appendLine();
    ASSERT_TRUE(setCell(window->lines(), row, ar::TfrmARInvoice::Quantity, u"2"_s));
    ASSERT_TRUE(setCell(window->lines(), row, ar::TfrmARInvoice::Item, u"I0"_s));
    // The item number "I0" has to resolve to ItemID 0.
    EXPECT_EQ(window->lines()->lineAt(row).itemID, std::optional<qint64>(0));
    // Marked as printed, as postTimeInvoice does by hand for invoice 1 before its own posting run.
    window->printed()->setChecked(true);
    // The window assigns the invoice number. It is kept so arPaymentWindow can apply its payment
    // to this invoice.
    books.arInvoiceNo = window->invoiceNo()->text();
    ASSERT_TRUE(window->runOk()) << books.responder.texts().join(u'|').toStdString();
    // 2 x 10.00 and 5 % of Tax 0.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv WHERE ARInvoiceID = 0 AND CustomerID = 0 "
                          u"AND Tax1ID = 0 AND InvoiceAmount = 210000"_s),
              1);
    // An item line: neither job 0 nor task 0 may be stored on it.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInvDet WHERE ARInvoiceID = 0 AND ItemID = 0 "
                          u"AND JobID IS NULL AND TaskID IS NULL"_s),
              1);
}

void arPaymentWindow(FirstRecordBooks& books)
{
    // Payment 0, the first from the counter.
    const ar::ARPayment payment = ar::newARPayment(books.db(), books.company, QDate(2026, 3, 12));
    ASSERT_EQ(payment.paymentID, 0);
    auto* window = new ar::TfrmARPayment(books.context, books.company, payment, true);
    window->show();
    ASSERT_TRUE(window->chooseCustomerNumber(u"C0"_s));
    EXPECT_EQ(window->bank()->currentId(), std::optional<qint64>(0));
    window->chequeNo()->setText(u"501"_s);
    // 20.00 in payment plus 1.00 written off settles the 21.00 invoice, so postARPayments expects
    // Owing 0.
    window->amount()->setText(u"20.00"_s);
    const int row = window->grid()->appendLine();
    ASSERT_TRUE(setCell(window->lines(), row, ar::TfrmARPayment::InvoiceNo, books.arInvoiceNo));
    EXPECT_EQ(window->lines()->lineAt(row).arInvoiceID, std::optional<qint64>(0));
    ASSERT_TRUE(setCell(window->lines(), row, ar::TfrmARPayment::Payment, u"20.00"_s));
    // The rest written off to the currency's write-off account, which is account 0.
    ASSERT_TRUE(setCell(window->lines(), row, ar::TfrmARPayment::WriteOff, u"1.00"_s));
    EXPECT_EQ(window->lines()->lineAt(row).writeOffGLAccountID, std::optional<int>(Supplies));
    ASSERT_TRUE(window->runOk()) << books.responder.texts().join(u'|').toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE PaymentID = 0 AND CustomerID = 0 AND "
                          u"BankID = 0 AND ChequeAmount = 200000"_s),
              1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInvPmt WHERE PaymentID = 0 AND ARInvoiceID = 0 "
                          u"AND WriteOffAmount = 10000 AND WriteOffGLAccountID = 0"_s),
              1);
}

void timeSheetWindow(FirstRecordBooks& books)
{
    // Not yet saved: the time sheet is created without an ID.
    auto* window = new timebilling::TfrmTimeSheet(
        books.context, timebilling::newTimeSheet({}, QDate(2026, 3, 5)), std::nullopt);
    window->show();
    // The employee combo is set directly to record 0.
    window->employee()->setCurrentId(0);
    window->customer()->setCurrentId(0);
    // Raised by hand, because the job list must offer customer 0's jobs before the job can be
    // found.
    emit window->customer()->idChosen(0);
    // findData returns -1 when job 0 is not offered, and the assertion catches that case.
    const int job = window->job()->findData(qint64{0});
    ASSERT_GE(job, 0) << "job 0 is offered for customer 0";
    window->job()->setCurrentIndex(job);
    // Activating the job makes its tasks available for the task lookup below.
    emit window->job()->activated(job);
    const int task = window->task()->findData(qint64{0});
    ASSERT_GE(task, 0) << "task 0 is offered for job 0";
    window->task()->setCurrentIndex(task);
    window->hours()->setText(u"2"_s);
    ASSERT_TRUE(window->runOk()) << books.responder.texts().join(u'|').toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM TimeSht WHERE EmployeeID = 0 AND CustomerID = 0 "
                          u"AND JobID = 0 AND TaskID = 0 AND Hours = 2"_s),
              1);
}

void jobWindow(FirstRecordBooks& books)
{
    // Reads job 0, as the FirstRecordBooks constructor saved it.
    const std::optional<timebilling::JobRow> job = timebilling::readJob(books.db(), 0);
    ASSERT_TRUE(job);
    auto* window = new timebilling::TfrmJob(books.context, *job, false);
    window->show();
    // The customer of job 0 is shown by its number, C0.
    EXPECT_EQ(window->customerNo()->text(), u"C0"_s);
    QTableView* grid = window->grid();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // The task's type is stored as ID 0 under ValueRole, not as an empty value.
    EXPECT_EQ(grid->model()
                  ->index(0, timebilling::TfrmJob::TaskTypeColumn)
                  .data(ui::DocumentLinesModel::ValueRole),
              QVariant(qint64{0}));
    const QModelIndex task = grid->model()->index(0, timebilling::TfrmJob::TaskColumn);
    grid->setCurrentIndex(task);
    // Renames the only task. The checks that follow show that this updates task 0 and keeps its
    // links.
    grid->model()->setData(task, u"Page layout"_s, Qt::EditRole);
    ASSERT_TRUE(window->runOk()) << books.responder.texts().join(u'|').toStdString();
    // The task keeps its number, its type and its employee; the job its customer and leader.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Task WHERE JobID = 0 AND TaskID = 0 AND "
                          u"TaskTypeID = 0 AND EmployeeID = 0 AND TaskName = 'Page layout'"_s),
              1);
    // Still a single task: the edit must not add a second row.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Task"_s), 1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM Job WHERE JobID = 0 AND CustomerID = 0 AND "
                          u"ProjectLeaderID = 0"_s),
              1);
}

// --- The posting runs and batches, as tamsel-cli runs them ---

void postJVs(FirstRecordBooks& books)
{
    // A non-zero exit code fails the step and prints whatever the CLI wrote.
    ASSERT_EQ(books.cli({u"post"_s, u"jvs"_s}), 0) << books.cliOutput.toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV WHERE JVID = 0 AND Posted = 1"_s), 1);
    // The JV's history row on account 0 carries no AP invoice or cheque link.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM GLHist WHERE GLAccountID = 0 AND "
                          u"Amount = 1000000 AND APInvoiceID IS NULL AND ChequeID IS NULL"_s),
              1);
}

void postAPInvoices(FirstRecordBooks& books)
{
    ASSERT_EQ(books.cli({u"post"_s, u"ap-invoices"_s}), 0) << books.cliOutput.toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APInv WHERE APInvoiceID = 0 AND Posted = 1"_s), 1);
    // Posting the invoice writes a JV for vendor 0 with its line on account 0.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV J JOIN JVDet D ON D.JVID = J.JVID WHERE "
                          u"J.APInvoiceID = 0 AND J.VendorID = 0 AND D.GLAccountID = 0"_s),
              1);
    // The vendor owes 300.00 (3000000) after the AP invoice is posted.
    EXPECT_EQ(books.count(u"SELECT Balance FROM VBalance WHERE VendorID = 0"_s), 3000000);
}

void postAPCheques(FirstRecordBooks& books)
{
    ASSERT_EQ(books.cli({u"post"_s, u"ap-cheques"_s}), 0) << books.cliOutput.toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq WHERE ChequeID = 0 AND Posted = 1"_s), 1);
    // 300.00 less the 200.00 cheque leaves 100.00 owing.
    EXPECT_EQ(books.count(u"SELECT Owing FROM APInv WHERE APInvoiceID = 0"_s), 1000000);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV WHERE ChequeID = 0 AND VendorID = 0"_s), 1);
}

void chequeRun(FirstRecordBooks& books)
{
    // Pays vendor V0's dollar invoices due by year end, dated and posted in 2026-03.
    ASSERT_EQ(books.cli({u"cheque-run"_s, u"--currency"_s, u"US Dollars"_s, u"--vendor"_s, u"V0"_s,
                         u"--due"_s, u"2026-12-31"_s, u"--date"_s, u"2026-03-20"_s, u"--period"_s,
                         u"2026-03"_s}),
              0)
        << books.cliOutput.toStdString();
    // Cheque 0 is already used, so the run writes cheque 1 for vendor 0 from bank 0.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq WHERE ChequeID = 1 AND VendorID = 0 AND "
                          u"BankID = 0"_s),
              1);
    // The run pays the 100.00 still owing on invoice 0.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APInvChq WHERE ChequeID = 1 AND APInvoiceID = 0 "
                          u"AND PaymentAmount = 1000000"_s),
              1);
}

void postARInvoices(FirstRecordBooks& books)
{
    ASSERT_EQ(books.cli({u"post"_s, u"ar-invoices"_s}), 0) << books.cliOutput.toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv WHERE ARInvoiceID = 0 AND Posted = 1"_s), 1);
    // The sales line credits 20.00 (-200000) to item 0's account, Supplies (0).
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV J JOIN JVDet D ON D.JVID = J.JVID WHERE "
                          u"J.ARInvoiceID = 0 AND J.CustomerID = 0 AND D.GLAccountID = 0 AND "
                          u"D.GLAmount = -200000"_s),
              1)
        << "the sales line on item 0's account";
    // 21.00: the two items plus the tax.
    EXPECT_EQ(books.count(u"SELECT Balance FROM CBalance WHERE CustomerID = 0"_s), 210000);
}

void postARPayments(FirstRecordBooks& books)
{
    ASSERT_EQ(books.cli({u"post"_s, u"ar-payments"_s}), 0) << books.cliOutput.toStdString();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE PaymentID = 0 AND Posted = 1"_s), 1);
    // Payment and write-off together settle the whole invoice.
    EXPECT_EQ(books.count(u"SELECT Owing FROM ARInv WHERE ARInvoiceID = 0"_s), 0);
    // The write-off's debit of 1.00 (10000) goes to account 0.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV J JOIN JVDet D ON D.JVID = J.JVID WHERE "
                          u"J.PaymentID = 0 AND D.GLAccountID = 0 AND D.GLAmount = 10000"_s),
              1)
        << "the write-off on account 0";
}

void invoiceTime(FirstRecordBooks& books)
{
    // "--job 0" passes job 0 on the command line, and it has to be read as a job and not as "no
    // job".
    ASSERT_EQ(
        books.cli({u"invoice-time"_s, u"--cutoff"_s, u"2026-03-31"_s, u"--date"_s, u"2026-03-31"_s,
                   u"--period"_s, u"2026-03"_s, u"--customer"_s, u"C0"_s, u"--job"_s, u"0"_s}),
        0)
        << books.cliOutput.toStdString();
    // The time invoice is number 1, because 0 was taken. Its line names job 0 and task 0, has no
    // item, and bills the two hours.
    EXPECT_EQ(
        books.count(u"SELECT count(*) FROM ARInvDet D JOIN ARInv I ON I.ARInvoiceID = "
                    u"D.ARInvoiceID WHERE I.ARInvoiceID = 1 AND I.CustomerID = 0 AND "
                    u"D.JobID = 0 AND D.TaskID = 0 AND D.ItemID IS NULL AND D.Quantity = 2"_s),
        1);
    // Every time sheet for task 0 now carries an invoice number.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM TimeSht WHERE TaskID = 0 AND InvoiceNo IS NULL"_s),
              0);
}

void postTimeInvoice(FirstRecordBooks& books)
{
    // No window printed this invoice, so it is marked as printed directly before the posting run.
    books.db().execute(u"UPDATE ARInv SET Printed = 1 WHERE ARInvoiceID = 1"_s);
    ASSERT_EQ(books.cli({u"post"_s, u"ar-invoices"_s}), 0) << books.cliOutput.toStdString();
    // Task 0 is a task: its type's sales account takes the time, not an item's.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV J JOIN JVDet D ON D.JVID = J.JVID WHERE "
                          u"J.ARInvoiceID = 1 AND D.GLAccountID = 5 AND D.GLAmount = -1200000"_s),
              1);
}

} // namespace

// Each document window takes record 0 wherever a document names one, and each posting run posts
// the documents that name them; in the order the documents follow one another.
TEST(FirstRecords, EveryWindowAndRunTakesRecordZero)
{
    // One set of books serves every step. Each step relies on the records that the steps before it
    // saved or posted.
    FirstRecordBooks books;
    const struct {
        const char* name;
        std::function<void(FirstRecordBooks&)> step;
    } steps[] = {
        {"JV window", journalVoucherWindow},
        {"post jvs", postJVs},
        {"AP invoice window", apInvoiceWindow},
        {"post ap-invoices", postAPInvoices},
        {"AP cheque window", apChequeWindow},
        {"post ap-cheques", postAPCheques},
        {"cheque-run", chequeRun},
        {"AR invoice window", arInvoiceWindow},
        {"post ar-invoices", postARInvoices},
        {"AR payment window", arPaymentWindow},
        {"post ar-payments", postARPayments},
        {"time sheet window", timeSheetWindow},
        {"job window", jobWindow},
        {"invoice-time", invoiceTime},
        {"post ar-invoices of time", postTimeInvoice},
    };
    // A failed ASSERT inside a step ends only that step's function, and the loop goes on to the
    // next step.
    for (const auto& step : steps) {
        // The trace names the step in any failure inside it.
        SCOPED_TRACE(step.name);
        // Clearing the responder means a failure message shows only the texts asked during this
        // step.
        books.responder.clear();
        step.step(books);
    }
}

// New books and the getting-started wizard's finish, then the first record of each kind as the
// program numbers it: documents count from 0; customers, vendors and items from 10000; jobs,
// tasks, employees and the wizard's rows from 1.
TEST(FirstRecords, ANewCompanyNumbersItsFirstDocumentsFromZero)
{
    testsupport::TestBooks books;
    store::Database& db = books.db();
    maintenance::GettingStartedEntry entry = maintenance::newGettingStartedEntry(QDate(2026, 3, 1));
    entry.companyName = u"New Company"_s;
    entry.bankName = u"Main Bank"_s;
    entry.taxName = u"Sales Tax"_s;
    entry.rate = 5;
    // finishGettingStarted returns a false value when it succeeds.
    ASSERT_FALSE(maintenance::finishGettingStarted(db, entry));
    // The wizard has written the company row, so readCompany is expected to return a value.
    const company::Company company = *company::readCompany(db);
    NobodyWaits busy;
    const QDate today(2026, 3, 2);

    const struct {
        const char* record;
        std::function<qint64()> first;
        qint64 expected;
    } cases[] = {
        {"JV", [&] { return gl::newJournalVoucher(db, company, today).header.jvid; }, 0},
        {"AP invoice", [&] { return ap::newAPInvoice(db, company, today).apInvoiceID; }, 0},
        {"AP cheque", [&] { return ap::newAPCheque(db, company, today).chequeID; }, 0},
        {"AR invoice",
         [&] { return ar::newARInvoice(db, company, today, busy).value().arInvoiceID; }, 0},
        {"AR payment", [&] { return ar::newARPayment(db, company, today).paymentID; }, 0},
        {"customer", [&] { return ar::newCustomer(db, company, busy).value().customerID; }, 10000},
        {"vendor", [&] { return ap::newVendor(db, company, busy).value().vendorID; }, 10000},
        {"item", [&] { return reference::newItem(db, company, busy).value().itemID; }, 10000},
        {"job", [&] { return qint64{timebilling::startJob(db, today).jobID}; }, 1},
        {"currency", [&] { return qint64{*company.defaultCurrencyID}; }, 1},
        {"first account of the chart",
         [&] { return qint64{gl::findAccountByNumber(db, u"1006"_s).value().glAccountID}; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // The trace names the record kind whose first number differs from the expected one.
        EXPECT_EQ(c.first(), c.expected);
    }
}
