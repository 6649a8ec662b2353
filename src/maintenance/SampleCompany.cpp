/*
 * Builds the sample company's books in a fixed order: the getting-started entry makes the company,
 * then come typed journal vouchers, budgets, a euro currency, payables with their cheques,
 * receivables with their payments, and last the time billing. Each step returns its first problem
 * and createSampleCompany stops there, leaving the later steps undone. Steps hand data on:
 * addEuros fills the currency ID used by the euro vendor, the euro customer and the euro bank;
 * addPayables passes its saved invoices, keyed by number, to addCheques; addReceivables collects
 * the printed invoices that addPayments posts and pays. Amounts sit in the tables as cents and
 * become Money through fromTenThousandths(cents * 100), and any warning from a save is turned into
 * a problem.
 */
#include "SampleCompany.h"

#include "APChequePosting.h"
#include "APCheques.h"
#include "APInvoicePosting.h"
#include "APInvoices.h"
#include "AccountRules.h"
#include "BankRules.h"
#include "CompanyRecord.h"
#include "CurrencyRules.h"
#include "GLAccounts.h"
#include "GLBudgets.h"
#include "GettingStarted.h"
#include "JournalVouchers.h"
#include "TableLocks.h"
#include "Vendors.h"
// Receivables
#include "ARInvoices.h"
#include "Customers.h"
#include "ItemTypes.h"
#include "Items.h"
// Receivables: payments
#include "ARInvoicePosting.h"
#include "ARPaymentPosting.h"
#include "ARPayments.h"
// Time billing
#include "SampleCompanyTime.h"

#include <QLocale>

#include <map>

namespace maintenance {

namespace {

// A ledger line named by its account number, which is looked up when the voucher is saved; a
// number findAccountByNumber cannot find stops addSampleVouchers with a problem.
struct SampleLine {
    const char* account;
    qint64 cents; // a debit is positive
};

// The month is used both for the transaction date and as the GL period; the year always comes from
// the company's fiscal year.
struct SampleVoucher {
    int month;
    int day;
    const char* description;
    std::vector<SampleLine> lines;
};

// A few typed vouchers of the sample's fiscal year, left unposted for the user to post.
const std::vector<SampleVoucher>& sampleVouchers()
{
    // Built once on first call. Each voucher's lines must sum to zero, as a debit is positive: the
    // telephone voucher is 8925 + 3150 - 12075 = 0 cents.
    static const std::vector<SampleVoucher> vouchers = {
        {1, 2, "Owner's investment", {{"1006", 2500000}, {"3110", -2500000}}},
        {1, 31, "Office supplies for January", {{"5111", 24550}, {"1006", -24550}}},
        {2, 1, "Rent for February", {{"6000", 180000}, {"1006", -180000}}},
        // February's other movements of the bank, which its statement of the month shows: the
        // owner's salary twice at the same amount, card sales paid in, insurance and taxes.
        {2, 6, "Owner's salary, first half of February", {{"3111", 150000}, {"1006", -150000}}},
        {2, 9, "Card sales paid in", {{"1006", 98610}, {"4000", -98610}}},
        {2, 13, "Insurance premium for the quarter", {{"6003", 31800}, {"1006", -31800}}},
        {2, 16, "Property taxes, first instalment", {{"6005", 61240}, {"1006", -61240}}},
        {2, 20, "Owner's salary, second half of February", {{"3111", 150000}, {"1006", -150000}}},
        {2, 23, "Card sales paid in", {{"1006", 120485}, {"4000", -120485}}},
        {2, 28, "Telephone and courier", {{"5113", 8925}, {"5112", 3150}, {"1006", -12075}}},
    };
    return vouchers;
}

// Saves each sample voucher in table order without posting it; the first failure returns and
// leaves the vouchers already saved in place.
std::optional<core::Problem> addSampleVouchers(store::Database& db, const QDate& today)
{
    const std::optional<company::Company> company = company::readCompany(db);
    if (!company)
        return core::Problem{QStringLiteral("The sample company was not written."), QString()};
    for (const SampleVoucher& sample : sampleVouchers()) {
        // The new voucher is made for today, so the header's year, period and date are overwritten
        // right after to place it in the sample's month.
        gl::JournalVoucher voucher = gl::newJournalVoucher(db, *company, today);
        voucher.header.glYear = company->fiscalYear;
        voucher.header.glPeriod = sample.month;
        voucher.header.transDate = QDate(company->fiscalYear, sample.month, sample.day);
        voucher.header.transDescription = QString::fromLatin1(sample.description);
        for (const SampleLine& line : sample.lines) {
            const auto account = gl::findAccountByNumber(db, QString::fromLatin1(line.account));
            if (!account)
                return core::Problem{u"GL Account '" + QString::fromLatin1(line.account) +
                                         u"' not found",
                                     QString()};
            // Cents become ten-thousandths: 24550 cents is 2455000 ten-thousandths, that is
            // 245.50.
            voucher.lines.push_back(
                {0, account->glAccountID, core::Money::fromTenThousandths(line.cents * 100)});
        }
        const gl::JVSave saved =
            gl::saveJournalVoucher(db, *company, voucher, std::nullopt, QLocale::c());
        if (saved.problem)
            return saved.problem;
        // A warning ends the sample just as a problem does, so the sample never carries on past
        // anything the save flags.
        if (saved.warning)
            return core::Problem{saved.warning->message, saved.warning->field};
    }
    return std::nullopt;
}

// Answers a busy control table with Cancel: the sample is made on new books nobody else uses.
class NobodyWaits : public store::BusyHandler {
public:
    // Every busy table is given up at once instead of waiting, so a locked control table shows up
    // as a failed newVendor, newItem or similar call.
    store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
};

// None when the number is not in the chart; callers store the result as it is, so a missing
// account leaves that field empty instead of stopping the sample.
std::optional<int> accountId(store::Database& db, const char* number)
{
    const auto account = gl::findAccountByNumber(db, QString::fromLatin1(number));
    return account ? std::optional<int>(account->glAccountID) : std::nullopt;
}

// A budget for the fiscal year: rent and office supplies, the same each month.
std::optional<core::Problem> addSampleBudgets(store::Database& db, int fiscalYear)
{
    // One amount per account, used for every period of the year.
    const struct {
        const char* account;
        qint64 cents; // each period
    } budgets[] = {{"5111", 25000}, {"6000", 180000}};
    for (const auto& sample : budgets) {
        gl::Budget budget;
        budget.glAccountID = accountId(db, sample.account);
        budget.glYear = fiscalYear;
        // Every period gets the same amount: 25000 cents is 250.00 of office supplies each month.
        budget.amounts.fill(core::Money::fromTenThousandths(sample.cents * 100));
        if (auto problem = gl::saveBudget(db, budget, std::nullopt))
            return problem;
    }
    return std::nullopt;
}

// A second currency with a rate, so that the sample's payables show a conversion.
std::optional<core::Problem> addEuros(store::Database& db, int& euroId)
{
    // The exchange rate and the gain/loss, payables, receivables, discount and write-off accounts
    // are all set here, before the save; the account numbers go through accountId, so one missing
    // from the chart is left empty.
    reference::CurrencyRow euros;
    euros.currencyName = QStringLiteral("Euros");
    euros.exchangeRate = 1.08;
    euros.gainLossExchangeGLAccntID = accountId(db, "9020");
    euros.apGLAccountID = accountId(db, "2034");
    euros.apDiscGLAccountID = accountId(db, "9030");
    euros.arGLAccountID = accountId(db, "1113");
    euros.arDiscGLAccountID = accountId(db, "4999");
    euros.dfltWriteOffGLAccountID = accountId(db, "4999");
    const reference::CurrencySave saved = reference::saveCurrency(db, euros, std::nullopt);
    // euroId is written even when the save reports a problem; the caller stops on that problem
    // before using it.
    euroId = saved.currencyID;
    return saved.problem;
}

// The discount terms are optional and are copied to the vendor as they are, so a vendor without
// them gets none; euros puts the vendor on the euro currency.
struct SampleVendor {
    const char* name;
    const char* street;
    const char* city;
    bool euros;
    std::optional<double> discPC;
    std::optional<int> discDays;
    int netDays;
};

// The table is read in order and one posting run is made just before the first invoice with posted
// false, so every posted invoice must come before any unposted one or it stays unposted.
struct SampleInvoice {
    int vendor; // index into the vendors
    const char* invoiceNo;
    int month;
    int day;
    std::vector<SampleLine> lines; // debits; the invoice is their total
    bool posted;                   // posted with the sample, so that cheques can pay it
};

// A bank account in euros beside the dollar one, on a ledger account of its own.
std::optional<core::Problem> addEuroBank(store::Database& db, int euroId)
{
    // The ledger account is saved first because the bank row needs its new glAccountID.
    gl::GLAccountRow account;
    account.glAccount = QStringLiteral("1007");
    account.accountName = QStringLiteral("Bank - Euro Account");
    account.accountType = gl::Asset;
    const gl::AccountSave savedAccount = gl::saveAccount(db, account, std::nullopt);
    if (savedAccount.problem)
        return savedAccount.problem;
    reference::BankRow bank;
    bank.bankName = QStringLiteral("Euro Account");
    bank.currencyID = euroId;
    bank.bankGLAccountID = savedAccount.glAccountID;
    return reference::saveBank(db, bank, std::nullopt).problem;
}

// Cheques of February from the dollar bank: three printed and posted (two of them of the same
// amount to the same vendor on the same day), one waiting to be printed.
std::optional<core::Problem> addCheques(store::Database& db, const company::Company& company,
                                        const std::vector<ap::Vendor>& vendors,
                                        const std::map<QString, ap::APInvoice>& invoices)
{
    // A cheque with no number is the one still waiting to be printed.
    struct SampleCheque {
        int vendor;
        const char* invoiceNo;
        int day;
        std::optional<qint64> chequeNo;
    };
    // Cheques 998 and 999 pay the two alike power invoices of 147.60 on February 3; 1001 pays the
    // office supply invoice on February 5.
    static const SampleCheque cheques[] = {
        {0, "OSD-4471", 5, 1001},
        {1, "CPL-2601", 14, std::nullopt},
        {1, "CPL-2574", 3, 998},
        {1, "CPL-2575", 3, 999},
    };
    for (const SampleCheque& sample : cheques) {
        // map::at throws when the number is absent, so each invoice number here must be one
        // addPayables saved.
        const ap::APInvoice& invoice = invoices.at(QString::fromLatin1(sample.invoiceNo));
        const QDate date(company.fiscalYear, 2, sample.day);
        ap::APCheque cheque = ap::newAPCheque(db, company, date);
        cheque.vendorID = vendors.at(static_cast<size_t>(sample.vendor)).vendorID;
        cheque.bankID = 1; // the bank of the getting-started steps
        cheque.chequeNo = sample.chequeNo;
        cheque.glYear = company.fiscalYear;
        cheque.glPeriod = 2;
        // Each cheque has one line paying its invoice's full amount, or zero when the invoice
        // holds no amount.
        cheque.lines.push_back(
            {0, invoice.apInvoiceID, invoice.invoiceAmount.value_or(core::Money())});
        const ap::APChequeSave saved = ap::saveAPCheque(db, company, cheque, std::nullopt);
        if (saved.problem)
            return saved.problem;
        if (saved.warning)
            return core::Problem{saved.warning->message, saved.warning->field};
    }
    NobodyWaits busy;
    // One posting run after all four cheques are saved, with the busy handler that cancels instead
    // of waiting.
    const gl::PostingResult posted = ap::postAPCheques(db, busy, nullptr, false);
    if (posted.error)
        return core::Problem{posted.error->message(), QString()};
    return std::nullopt;
}

std::optional<core::Problem> addPayables(store::Database& db, const company::Company& company,
                                         int euroId)
{
    // Indexes 0 to 2 are what SampleInvoice.vendor and the cheques' vendor field refer to; only
    // the first has prompt-payment terms (2% in 10 days, net 30) and only the third is in euros.
    static const SampleVendor vendors[] = {
        {"Office Supply Depot", "250 Commerce Drive", "Springfield", false, 2.0, 10, 30},
        {"City Power and Light", "1 Utility Plaza", "Springfield", false, std::nullopt,
         std::nullopt, 15},
        {"Bergmann Verlag GmbH", "Lindenstrasse 12", "Berlin", true, std::nullopt, std::nullopt,
         45},
    };
    // The January invoices are posted first; February's wait for the user.
    static const std::vector<SampleInvoice> invoices = {
        {0, "OSD-4471", 1, 12, {{"5111", 18640}}, true},
        {1, "CPL-2601", 1, 31, {{"6002", 21390}}, true},
        // Two meters of the same building, billed alike.
        {1, "CPL-2574", 1, 10, {{"6002", 14760}}, true},
        {1, "CPL-2575", 1, 10, {{"6002", 14760}}, true},
        {0, "OSD-4529", 2, 9, {{"5111", 9875}, {"5124", 4500}}, false},
        {2, "BV-1187", 2, 14, {{"5123", 32000}, {"5121", 45000}}, false},
    };
    // The same handler serves the vendor numbering and the invoice posting run.
    NobodyWaits busy;
    std::vector<ap::Vendor> saved;
    for (const SampleVendor& sample : vendors) {
        // None when the vendor control table cannot be opened exclusively, which with NobodyWaits
        // means as soon as it is busy.
        std::optional<ap::Vendor> vendor = ap::newVendor(db, company, busy);
        if (!vendor)
            return core::Problem{QStringLiteral("Unable to open Vendor Control table exclusively."),
                                 QString()};
        vendor->vendorName = QString::fromLatin1(sample.name);
        vendor->addressLine1 = QString::fromLatin1(sample.street);
        vendor->city = QString::fromLatin1(sample.city);
        if (sample.euros)
            vendor->currencyID = euroId;
        vendor->discPC = sample.discPC;
        vendor->discDays = sample.discDays;
        vendor->netDays = sample.netDays;
        const ap::VendorSave result = ap::saveVendor(db, *vendor, std::nullopt);
        if (result.problem)
            return result.problem;
        // Kept in table order so an invoice's vendor index finds its saved vendor.
        saved.push_back(result.saved);
    }
    std::map<QString, ap::APInvoice> savedInvoices;
    bool postedOnes = false;
    for (const SampleInvoice& sample : invoices) {
        // Runs once, just before the first unposted invoice is saved, so it posts the four January
        // invoices dated up to January 31; were every sample marked posted, no posting run would
        // happen here.
        if (!sample.posted && !postedOnes) {
            const gl::PostingResult posted =
                ap::postAPInvoices(db, busy, nullptr, false, QDate(company.fiscalYear, 1, 31));
            if (posted.error)
                return core::Problem{posted.error->message(), QString()};
            postedOnes = true;
        }
        const ap::Vendor& vendor = saved.at(static_cast<size_t>(sample.vendor));
        // The new invoice is dated today and then moved by setInvoiceDate, which is given the
        // vendor already set on it.
        ap::APInvoice invoice = ap::newAPInvoice(db, company, QDate::currentDate());
        ap::setVendor(invoice, vendor);
        ap::setInvoiceDate(invoice, QDate(company.fiscalYear, sample.month, sample.day), vendor);
        invoice.invoiceNo = QString::fromLatin1(sample.invoiceNo);
        invoice.glYear = company.fiscalYear;
        invoice.glPeriod = sample.month;
        // The invoice amount is the sum of its lines: OSD-4529 is 9875 + 4500 = 14375 cents,
        // 143.75.
        core::Money total;
        for (const SampleLine& line : sample.lines) {
            const core::Money amount = core::Money::fromTenThousandths(line.cents * 100);
            invoice.lines.push_back({0, accountId(db, line.account), amount});
            total += amount;
        }
        ap::setInvoiceAmount(invoice, total);
        const ap::APInvoiceSave result =
            ap::saveAPInvoice(db, company, invoice, std::nullopt, QLocale::c());
        if (result.problem)
            return result.problem;
        if (result.warning)
            return core::Problem{result.warning->message, result.warning->field};
        // Keyed by the saved invoice's own number; emplace keeps the first of any duplicate
        // number.
        savedInvoices.emplace(result.saved.invoiceNo, result.saved);
    }
    // The euro bank is added after the invoices and before the cheques, which draw on bank 1 only.
    if (auto problem = addEuroBank(db, euroId))
        return problem;
    return addCheques(db, company, saved, savedInvoices);
}

// Receivables: two customers (one in euros), an inventory item and a service, and invoices of
// each kind: printed and unprinted, in both currencies.
std::optional<core::Problem> addReceivables(store::Database& db, const company::Company& company,
                                            int euroId, std::vector<ar::ARInvoice>& printed)
{
    NobodyWaits busy;
    // Saves an item type and returns the save result, whose problem is checked by the caller.
    const auto itemType = [&db](const char* name, bool inventory) {
        reference::ItemTypeRow type;
        type.typeName = QString::fromLatin1(name);
        type.inventory = inventory;
        return reference::saveItemType(db, type, std::nullopt);
    };
    const reference::ItemTypeSave goods = itemType("Stocked goods", true);
    const reference::ItemTypeSave services = itemType("Services", false);
    // Returns the goods type's problem first when both failed.
    if (goods.problem || services.problem)
        return goods.problem ? goods.problem : services.problem;

    struct SampleItem {
        const char* description;
        qint64 priceCents;
        qint64 costCents;
        bool stocked;
    };
    // Index 0 is the stocked item and index 1 the service; the sales' line tables use these
    // indexes.
    const SampleItem items[] = {{"Filing cabinet", 24900, 15250, true},
                                {"Installation (hour)", 6500, 0, false}};
    std::vector<reference::Item> savedItems;
    for (const SampleItem& sample : items) {
        std::optional<reference::Item> item = reference::newItem(db, company, busy);
        if (!item)
            return core::Problem{QStringLiteral("Unable to open Item Control table exclusively."),
                                 QString()};
        item->itemDescription = QString::fromLatin1(sample.description);
        item->unitPrice = core::Money::fromTenThousandths(sample.priceCents * 100);
        item->taxCodes = QStringLiteral("T");
        item->itemTypeID = sample.stocked ? goods.itemTypeID : services.itemTypeID;
        // Only a stocked item gets a weighted average cost; a service has its cost of goods and
        // inventory accounts cleared.
        if (sample.stocked) {
            item->wgtAvgCost = core::Money::fromTenThousandths(sample.costCents * 100);
        } else {
            item->cogsGLAccountID.reset();
            item->inventoryGLAccountID.reset();
        }
        const reference::ItemSave saved = reference::saveItem(db, *item, std::nullopt);
        if (saved.problem)
            return saved.problem;
        if (saved.warning) // each sample item carries the cost its type takes
            return core::Problem{saved.warning->message, saved.warning->field};
        savedItems.push_back(saved.saved);
    }

    struct SampleCustomer {
        const char* name;
        const char* street;
        const char* city;
        bool euros;
        std::optional<double> discPC; // prompt payment, so that a payment can take it
        std::optional<int> discDays;
    };
    // Index 0 pays in dollars with 2% off in 10 days; index 1 is in euros.
    const SampleCustomer customers[] = {
        {"Riverside Dental Clinic", "42 River Road", "Springfield", false, 2.0, 10},
        {"Atelier Dubois", "8 rue des Lilas", "Lyon", true, std::nullopt, std::nullopt}};
    std::vector<ar::Customer> savedCustomers;
    for (const SampleCustomer& sample : customers) {
        std::optional<ar::Customer> customer = ar::newCustomer(db, company, busy);
        if (!customer)
            return core::Problem{
                QStringLiteral("Unable to open Customer Control table exclusively."), QString()};
        customer->customerName = QString::fromLatin1(sample.name);
        customer->addressLine1 = QString::fromLatin1(sample.street);
        customer->city = QString::fromLatin1(sample.city);
        customer->netDays = 30;
        customer->discPC = sample.discPC;
        customer->discDays = sample.discDays;
        customer->salesmanID = 1;
        customer->customerTypeID = 1;
        // The euro customer gets the euro currency and no tax; the dollar customer gets tax 1.
        if (sample.euros)
            customer->currencyID = euroId;
        else
            customer->tax1ID = 1;
        const ar::CustomerSave saved = ar::saveCustomer(db, *customer, std::nullopt);
        if (saved.problem)
            return saved.problem;
        savedCustomers.push_back(saved.saved);
    }

    struct SampleSale {
        int customer;
        int month;
        int day;
        bool printed;
        std::vector<std::pair<int, double>> lines; // item, quantity
    };
    // Each line is an item index and a quantity: {0, 2} is two filing cabinets. The printed sales,
    // in this order, become printed[0] (dollar customer, February 3), printed[1] (euro customer,
    // February 11) and printed[2] (dollar customer, February 4).
    const SampleSale sales[] = {
        {0, 2, 3, true, {{0, 2}, {1, 3}}}, {0, 2, 20, false, {{1, 1.5}}},
        {1, 2, 11, true, {{0, 1}}},        {1, 2, 25, false, {{0, 4}, {1, 6}}},
        {0, 2, 4, true, {{1, 2}}},
    };
    for (const SampleSale& sample : sales) {
        std::optional<ar::ARInvoice> invoice = ar::newARInvoice(
            db, company, QDate(company.fiscalYear, sample.month, sample.day), busy);
        if (!invoice)
            return core::Problem{
                QStringLiteral("Unable to open AR Invoice Control table exclusively."), QString()};
        // setCustomer is given the database and applies the saved customer to the invoice before
        // the lines are added.
        ar::setCustomer(db, *invoice, savedCustomers.at(static_cast<size_t>(sample.customer)));
        invoice->glYear = company.fiscalYear;
        invoice->glPeriod = sample.month;
        invoice->printed = sample.printed;
        for (const auto& [item, quantity] : sample.lines) {
            ar::ARInvoiceLine line;
            line.quantity = quantity;
            ar::setItem(line, savedItems.at(static_cast<size_t>(item)));
            invoice->lines.push_back(line);
        }
        const ar::ARInvoiceSave saved = ar::saveARInvoice(db, company, *invoice, std::nullopt);
        if (saved.problem)
            return saved.problem;
        if (saved.warning)
            return core::Problem{saved.warning->message, saved.warning->field};
        // The order of this vector is what addPayments' invoice indexes count on.
        if (sample.printed)
            printed.push_back(saved.saved);
    }
    return std::nullopt;
}

// Receivables: payments. The printed invoices are posted, as their posting run would at the end
// of February, so that customers can pay them: the dollar customer pays two of them within their
// discount days (posted), the euro customer pays part and the rest is written off (left for the
// user to post).
std::optional<core::Problem> addPayments(store::Database& db, const company::Company& company,
                                         const std::vector<ar::ARInvoice>& printed)
{
    NobodyWaits busy;
    // The invoices must be posted before payments can be taken against them; the run is dated
    // February 28.
    const gl::PostingResult invoicesPosted =
        ar::postARInvoices(db, busy, nullptr, false, QDate(company.fiscalYear, 2, 28));
    if (invoicesPosted.error)
        return core::Problem{invoicesPosted.error->message(), QString()};

    struct SamplePayment {
        size_t invoice; // among the printed invoices
        const char* chequeNo;
        int day;          // of February
        qint64 paidCents; // 0: the whole owing less the discount
        bool post;
    };
    // The two dollar payments take printed[0] and printed[2]; the euro payment takes printed[1].
    static const SamplePayment payments[] = {
        {0, "4410", 10, 0, true},
        // Paid on the day of 4410, so that the bank credits both in one deposit.
        {2, "4411", 10, 0, true},
        {1, "FR-2207", 26, 20000, false},
    };
    for (const SamplePayment& sample : payments) {
        // vector::at throws when fewer invoices were printed than an index needs.
        const ar::ARInvoice& invoice = printed.at(sample.invoice);
        ar::ARPayment payment =
            ar::newARPayment(db, company, QDate(company.fiscalYear, 2, sample.day));
        payment.customerID = invoice.customerID;
        // Checked after the copy so that customerById below can dereference the ID.
        if (!invoice.customerID)
            return core::Problem{QStringLiteral("Customer no longer exists"), QString()};
        payment.chequeNo = QString::fromLatin1(sample.chequeNo);
        payment.glYear = company.fiscalYear;
        payment.glPeriod = 2;
        const std::optional<ar::Customer> customer = ar::customerById(db, *invoice.customerID);
        if (!customer)
            return core::Problem{QStringLiteral("Customer no longer exists"), QString()};
        // The bank is picked from the customer's currency, so the euro customer's payment goes to
        // the euro bank.
        payment.bankID = reference::bankForCurrency(db, customer->currencyID, std::nullopt);
        // What is still owed on the invoice, read with this payment's own ID.
        const std::optional<ar::ReceivableInvoice> owing =
            ar::receivableInvoice(db, invoice.arInvoiceID, payment.paymentID);
        if (!owing)
            return core::Problem{QStringLiteral("Invoice does not exist."), QString()};
        ar::ARPaymentLine line;
        line.arInvoiceID = invoice.arInvoiceID;
        // A zero amount pays the whole owing, less the discount when payDiscountIfEligible allows
        // it; February 10 is seven and six days after the invoices of February 3 and 4, within the
        // customer's 10 discount days.
        if (sample.paidCents == 0) {
            ar::payDiscountIfEligible(line, *owing, payment.paymentDate);
        } else {
            // 20000 cents pays 200.00, and whatever of the owing offered remains is written off to
            // the customer's default write-off account.
            line.paymentAmount = core::Money::fromTenThousandths(sample.paidCents * 100);
            ar::setWriteOff(line, ar::owingOffered(*owing) - line.paymentAmount,
                            ar::defaultWriteOffAccount(db, *invoice.customerID));
        }
        payment.lines.push_back(line);
        // The cheque amount is set from the lines so the payment balances.
        payment.chequeAmount = ar::allocatedTotal(payment.lines);
        const ar::ARPaymentSave saved =
            ar::saveARPayment(db, company, payment, std::nullopt, QLocale::c());
        if (saved.problem)
            return saved.problem;
        if (saved.warning)
            return core::Problem{saved.warning->message, saved.warning->field};
        // A posting run follows each posted sample at once; FR-2207 comes after both posted ones,
        // so no run follows it and it stays unposted.
        if (sample.post) {
            const gl::PostingResult posted = ar::postARPayments(db, busy, nullptr, false);
            if (posted.error)
                return core::Problem{posted.error->message(), QString()};
        }
    }
    return std::nullopt;
}

} // namespace

bool isSampleCompany(const QString& companyName)
{
    // An exact, case-sensitive match with the sample's name.
    return companyName == SampleCompanyName;
}

// Each step after the getting-started one reads the company again through readCompany instead of
// holding a copy.
std::optional<core::Problem> createSampleCompany(store::Database& db, const QDate& today)
{
    // The getting-started entry is built for today, then given the sample's name, address, bank
    // and a sales tax of 7.
    GettingStartedEntry entry = newGettingStartedEntry(today);
    entry.companyName = SampleCompanyName;
    entry.addressLine1 = QStringLiteral("100 Main Street");
    entry.addressLine2 = QStringLiteral("Springfield");
    entry.bankName = QStringLiteral("Sample Bank");
    entry.taxName = QStringLiteral("Sales Tax");
    entry.rate = 7;
    if (auto problem = finishGettingStarted(db, entry))
        return problem;
    if (auto problem = addSampleVouchers(db, today))
        return problem;
    if (auto problem = addSampleBudgets(db, company::readCompany(db)->fiscalYear))
        return problem;
    // Filled in by addEuros and read by addPayables and addReceivables.
    int euroId = 0;
    if (auto problem = addEuros(db, euroId))
        return problem;
    if (auto problem = addPayables(db, *company::readCompany(db), euroId))
        return problem;
    // Filled by addReceivables with the printed invoices and paid by addPayments.
    std::vector<ar::ARInvoice> printedInvoices;
    if (auto problem = addReceivables(db, *company::readCompany(db), euroId, printedInvoices))
        return problem;
    if (auto problem = addPayments(db, *company::readCompany(db), printedInvoices))
        return problem;
    // Time billing: jobs, tasks and a month of time sheets, half of it billed
    return addSampleTime(db, *company::readCompany(db));
}

} // namespace maintenance
