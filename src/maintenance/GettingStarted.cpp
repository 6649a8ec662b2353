/*
 * Builds the data of a brand-new company from the wizard's entry. The page checks run again, then
 * one transaction writes the 43-account sample chart, a home currency, the company row, a bank, a
 * house salesman, a customer type, an optional tax and the two sample statement layouts. The rows
 * link to each other by fixed identifiers. The chart gets identifiers 1 to 43 in array order,
 * SampleAccount names the ones the links need, and every other row takes identifier 1 because its
 * table starts empty. So the accounts are written before anything that names them, and the
 * currency before the company and bank.
 */
#include "GettingStarted.h"

#include "Banks.h"
#include "CompanyRecord.h"
#include "Currencies.h"
#include "CustomerTypes.h"
#include "Database.h"
#include "MaintenanceMessages.h"
#include "Salesmen.h"
#include "StoreError.h"
#include "Taxes.h"
#include "Transaction.h"

namespace maintenance {

namespace {

// Identifiers of the sample chart that the default links name.
enum SampleAccount {
    // Each value is that account's position in sampleChartOfAccounts' chart array, because
    // identifiers are handed out 1, 2, 3 in that order. For example, 8 is "1200" Inventory, 12 is
    // "2040" Sales Tax Payable and 16 is "5000" Cost of Goods Sold. Moving or inserting chart
    // entries shifts the identifiers and breaks these links.
    BankAccount = 1,
    AccountsReceivable = 2,
    AccountsPayable = 3,
    Sales = 4,
    CashDiscounts = 5,
    PurchaseDiscounts = 6,
    Inventory = 8,
    SalesTaxPayable = 12,
    CostOfGoodsSold = 16,
};

// The one row each of these tables gets; they are empty, so it is the first.
constexpr int FirstRow = 1;

// Writes the home currency linked into the sample chart, then reads it back by the identifier
// insertCurrency returned. Purchase discounts serve AP discounts, and cash discounts serve both AR
// discounts and write-offs. A row that cannot be read back throws StoreError, which leaves
// finishGettingStarted before its commit.
int insertCurrency(store::Database& db, const GettingStartedEntry& entry)
{
    reference::CurrencyRow currency;
    currency.currencyID = FirstRow;
    currency.currencyName = entry.currencyName;
    currency.apGLAccountID = AccountsPayable;
    currency.apDiscGLAccountID = PurchaseDiscounts;
    currency.arGLAccountID = AccountsReceivable;
    currency.arDiscGLAccountID = CashDiscounts;
    currency.dfltWriteOffGLAccountID = CashDiscounts;
    const int id = reference::insertCurrency(db, currency);
    // The links name the currency as it was saved.
    const std::optional<reference::CurrencyRow> saved = reference::readCurrency(db, id);
    if (!saved)
        throw store::StoreError(store::StoreError::Kind::Other,
                                QStringLiteral("The new currency could not be read back."));
    return saved->currencyID;
}

// The company is always number 1. Its default sales, cost-of-goods and inventory accounts are the
// chart's 4000, 5000 and 1200.
void insertCompany(store::Database& db, const GettingStartedEntry& entry, int currencyID)
{
    company::Company row;
    row.companyNo = 1;
    row.companyName = entry.companyName;
    row.fiscalYear = entry.fiscalYear;
    row.addressLine1 = entry.addressLine1;
    row.addressLine2 = entry.addressLine2;
    row.addressLine3 = entry.addressLine3;
    row.defaultCurrencyID = currencyID;
    row.dfltSalesGLAccountID = Sales;
    row.dfltCOGSGLAccountID = CostOfGoodsSold;
    row.dfltInventoryGLAccountID = Inventory;
    company::insertCompany(db, row);
}

// The bank is linked to account 1, the chart entry that carries the bank's name. The tax row is
// written only when a tax name was entered. checkTaxPage has already required a nonzero rate for a
// named tax, so an empty name here means no tax.
void insertReferenceRows(store::Database& db, const GettingStartedEntry& entry, int currencyID)
{
    reference::insertBank(db, {FirstRow, entry.bankName, currencyID, BankAccount});
    reference::SalesmanRow houseAccount;
    houseAccount.salesmanID = FirstRow;
    houseAccount.lastName = QStringLiteral("House Account");
    reference::insertSalesman(db, houseAccount);
    reference::insertCustomerType(db, {FirstRow, QStringLiteral("General")});
    if (!entry.taxName.isEmpty())
        reference::insertTax(db, {FirstRow, entry.taxName, entry.rate, QStringLiteral("T"),
                                  entry.taxName, SalesTaxPayable});
}

} // namespace

GettingStartedEntry newGettingStartedEntry(const QDate& today)
{
    GettingStartedEntry entry;
    entry.fiscalYear = today.year();
    return entry;
}

// Returns the first failure in order, with the field to focus. The fiscal year must lie between
// 1990 and 2050 inclusive: both limits pass, while 1989 and 2051 fail. A default-constructed
// entry's year of 0 fails too, so the wizard starts from newGettingStartedEntry.
std::optional<core::Problem> checkCompanyPage(const GettingStartedEntry& entry)
{
    if (entry.companyName.isEmpty())
        return core::Problem{messages::CompanyNameRequired, QStringLiteral("CompanyName")};
    if (entry.fiscalYear < 1990 || entry.fiscalYear > 2050)
        return core::Problem{messages::FiscalYearRange, QStringLiteral("FiscalYear")};
    return std::nullopt;
}

// The bank name is checked before the currency name, so with both empty the focus goes to
// BankName.
std::optional<core::Problem> checkBankPage(const GettingStartedEntry& entry)
{
    if (entry.bankName.isEmpty())
        return core::Problem{messages::BankNameRequired, QStringLiteral("BankName")};
    if (entry.currencyName.isEmpty())
        return core::Problem{messages::CurrencyNameRequired, QStringLiteral("CurrencyName")};
    return std::nullopt;
}

// A tax needs both halves or neither. Rate 5 with no name asks for the name, a name with rate 0
// asks for the rate, and no name with rate 0 passes as no tax. The test is exact, so any nonzero
// rate, negative included, counts as given.
std::optional<core::Problem> checkTaxPage(const GettingStartedEntry& entry)
{
    if (entry.rate != 0 && entry.taxName.isEmpty())
        return core::Problem{messages::TaxNameRequired, QStringLiteral("TaxName")};
    if (!entry.taxName.isEmpty() && entry.rate == 0)
        return core::Problem{messages::RateRequired, QStringLiteral("Rate")};
    return std::nullopt;
}

// Gives each entry of the fixed chart the next identifier from 1, so the 43 rows get 1 to 43 in
// array order. The first entry has no name of its own and takes `bankName`, so the bank account
// reads as the user's bank. The array is not sorted by account number: the linked accounts come
// first so that their identifiers match SampleAccount.
QList<gl::GLAccountRow> sampleChartOfAccounts(const QString& bankName)
{
    struct Account {
        const char* number;
        const char* name;
        int type;
    };
    using namespace gl;
    static const Account chart[] = {
        {"1006", nullptr, Asset},
        {"1112", "Accounts Receivable", Asset},
        {"2032", "Accounts Payable", Liability},
        {"4000", "Sales", Revenue},
        {"4999", "Cash Discounts", Revenue},
        {"9030", "Purchase Discounts", Expense},
        {"1113", "Exchange on Foreign Receivables", Asset},
        {"1200", "Inventory", Asset},
        {"1721", "Equipment", Asset},
        {"1821", "Accumulated Depreciation Equipment", Liability},
        {"2034", "Exchange on Foreign Payables", Liability},
        {"2040", "Sales Tax Payable", Liability},
        {"2050", "Income Tax Payable", Liability},
        {"3110", "Proprietor's Capital or Retained Earnings", RetainedEarnings},
        {"3111", "Proprietor's Withdrawals or Salary", Expense},
        {"5000", "Cost of Goods Sold", Expense},
        {"5110", "Auto Supplies", Expense},
        {"5111", "Office Supplies", Expense},
        {"5112", "Courier", Expense},
        {"5113", "Telephone", Expense},
        {"5114", "Postage", Expense},
        {"5115", "Banking Charges", Expense},
        {"5116", "Meals and Entertainment", Expense},
        {"5117", "Travelling", Expense},
        {"5118", "Professional Fees", Expense},
        {"5119", "Business Taxes and Licenses", Expense},
        {"5120", "Charitable Donations", Expense},
        {"5121", "Courses and Training", Expense},
        {"5122", "Dues and Memberships", Expense},
        {"5123", "Magazines and Books", Expense},
        {"5124", "Promo and Gifts", Expense},
        {"6000", "Rent on Building", Expense},
        {"6001", "Business Use of Home", Expense},
        {"6002", "Electricity", Expense},
        {"6003", "Insurance", Expense},
        {"6004", "Water", Expense},
        {"6005", "Property Taxes", Expense},
        {"7121", "Depreciation Equipment", Expense},
        {"7130", "Gain/Loss Disposal of Assets", Expense},
        {"7820", "Misc Income and Expense", Expense},
        {"9020", "Gain/Loss Foreign Exchange", Expense},
        {"9110", "Income Tax Current Year", Expense},
        {"9025", "Bad Debts", Expense},
    };
    QList<GLAccountRow> rows;
    int id = 0;
    for (const Account& account : chart) {
        GLAccountRow row;
        row.glAccountID = ++id;
        row.glAccount = QString::fromLatin1(account.number);
        row.accountName = account.name ? QString::fromUtf8(account.name) : bankName;
        row.accountType = account.type;
        rows << row;
    }
    return rows;
}

namespace {

// Builds the two layouts once for sampleStatementLayouts. Each detail line lists account ranges
// and the totals it feeds; those total names match the texts of total lines further down. Reversed
// flips the printed sign, so credit balances show as positive figures.
std::vector<gl::StatementLayout> buildSampleStatementLayouts()
{
    using gl::LineDetail, gl::LineHeading, gl::LineTotal;
    constexpr bool Reversed = true;
    const auto heading = [](const char* text) {
        return gl::StatementLayoutLine{QString::fromLatin1(text), LineHeading};
    };
    const auto detail = [](const char* text, std::vector<gl::AccountRange> ranges,
                           QStringList totals, bool reverseSign = false) {
        return gl::StatementLayoutLine{QString::fromLatin1(text), LineDetail, reverseSign,
                                       std::move(ranges), std::move(totals)};
    };
    const auto total = [](const char* text, bool reverseSign = false) {
        return gl::StatementLayoutLine{QString::fromLatin1(text), LineTotal, reverseSign};
    };
    // A range's empty end: the single account.
    const auto one = [](const char* number) {
        return gl::AccountRange{QString::fromLatin1(number), QString()};
    };
    const auto range = [](const char* from, const char* to) {
        return gl::AccountRange{QString::fromLatin1(from), QString::fromLatin1(to)};
    };
    const QString totalAssets = QStringLiteral("Total Assets");
    const QString totalLiabilities = QStringLiteral("Total Liabilities");
    const QString totalEquity = QStringLiteral("Total Equity");
    const QString bothSides = QStringLiteral("Total Liabilities and Equity");
    const QString totalRevenue = QStringLiteral("Total Revenue");
    const QString totalExpenses = QStringLiteral("Total Expenses");
    const QString netIncome = QStringLiteral("Net Income");
    // Liability and equity lines name both their own total and "Total Liabilities and Equity", so
    // the last line collects both sides. Income-statement lines likewise feed both their section
    // total and Net Income.
    return {
        {QStringLiteral("Balance Sheet"),
         QStringLiteral("Balance: Simple"),
         {
             heading("Assets"),
             // 1007: the account of a second bank, as the sample company's euro bank.
             detail("Bank", {range("1006", "1007")}, {totalAssets}),
             detail("Accounts Receivable", {range("1112", "1113")}, {totalAssets}),
             detail("Inventory", {one("1200")}, {totalAssets}),
             detail("Equipment", {one("1721")}, {totalAssets}),
             total("Total Assets"),
             heading("Liabilities"),
             detail("Accumulated Depreciation", {one("1821")}, {totalLiabilities, bothSides},
                    Reversed),
             detail("Accounts Payable", {range("2032", "2034")}, {totalLiabilities, bothSides},
                    Reversed),
             detail("Taxes Payable", {range("2040", "2050")}, {totalLiabilities, bothSides},
                    Reversed),
             total("Total Liabilities", Reversed),
             heading("Equity"),
             detail("Proprietor's Capital", {one("3110")}, {totalEquity, bothSides}, Reversed),
             // Revenue less expenses of the year: a profit adds to the equity.
             detail("Income This Year", {range("3111", "9999")}, {totalEquity, bothSides},
                    Reversed),
             total("Total Equity", Reversed),
             total("Total Liabilities and Equity", Reversed),
         }},
        {QStringLiteral("Income Statement"),
         QStringLiteral("Net Change: Simple"),
         {
             heading("Revenue"),
             detail("Sales", {one("4000")}, {totalRevenue, netIncome}, Reversed),
             // Discounts given are debits: reversed, they print negative and reduce revenue.
             detail("Cash Discounts", {one("4999")}, {totalRevenue, netIncome}, Reversed),
             total("Total Revenue", Reversed),
             heading("Expenses"),
             detail("Cost of Goods Sold", {one("5000")}, {totalExpenses, netIncome}),
             detail("Office and Operating", {range("5110", "5124")}, {totalExpenses, netIncome}),
             detail("Occupancy", {range("6000", "6005")}, {totalExpenses, netIncome}),
             detail("Other Expenses", {one("3111"), range("7121", "9110")},
                    {totalExpenses, netIncome}),
             total("Total Expenses"),
             // Revenue less expenses: a profit prints positive, a loss negative.
             total("Net Income", Reversed),
         }},
    };
}

} // namespace

// A function-local static, built on the first call and shared by every later caller. C++
// guarantees that first build runs only once, even with concurrent callers.
const std::vector<gl::StatementLayout>& sampleStatementLayouts()
{
    static const std::vector<gl::StatementLayout> layouts = buildSampleStatementLayouts();
    return layouts;
}

// Reruns every page's checks, so a bad entry is refused before the transaction starts; the first
// failure in page order is returned and nothing is written. Inside the transaction the order
// matters. The chart comes first, because the currency, company, bank and tax name account
// identifiers. The currency comes next, because the company and bank name its identifier.
std::optional<core::Problem> finishGettingStarted(store::Database& db,
                                                  const GettingStartedEntry& entry)
{
    for (auto check : {checkCompanyPage, checkBankPage, checkTaxPage}) {
        if (auto problem = check(entry))
            return problem;
    }
    store::Transaction transaction(db);
    for (const gl::GLAccountRow& account : sampleChartOfAccounts(entry.bankName))
        gl::insertAccount(db, account);
    const int currencyID = insertCurrency(db, entry);
    insertCompany(db, entry, currencyID);
    insertReferenceRows(db, entry, currencyID);
    // A layout problem returns before the commit, as does a StoreError thrown by any of the
    // inserts above.
    for (const gl::StatementLayout& layout : sampleStatementLayouts()) {
        if (auto problem = gl::insertStatementLayout(db, layout))
            return problem;
    }
    transaction.commit();
    return std::nullopt;
}

} // namespace maintenance
