// The tables of a company's books, in pack order: a table's place in this list is its lock number.

#include "Schema.h"

namespace store {

namespace {

// Builds a store-assigned field. In allTables it appears alone as the key in GLHist and TimeSht,
// where it is itself the INTEGER PRIMARY KEY. It also appears inside a composite key in VContact,
// CContact and FStmtLTo. There checkSchema additionally expects the UNIQUE index named by
// compositeKeyIndexName, for example over (VendorID, ContactID). autoIncField yields a single
// field, and no table here declares more than one.
constexpr FieldDef autoInc(const char* name)
{
    // Every builder except text() leaves length at 0. FieldDef gives length meaning only for Text,
    // and Memo, the other text type, has no limit to record.
    return FieldDef{name, FieldType::AutoInc, 0};
}
// Builds a 32-bit signed field, used here for every ID and for every reference to another table's
// ID. checkColumns compares the file's declared type with sqlType for this type, ignoring case.
constexpr FieldDef integer(const char* name)
{
    // Most single-column keys below, such as JV's JVID or Vendor's VendorID, are Int rather than
    // AutoInc. The store does not assign them, and checkColumns expects exactly that column as the
    // file's key.
    return FieldDef{name, FieldType::Int, 0};
}
// Builds a 16-bit signed field, so values run from -32768 to 32767. It is used for years, periods,
// day counts, priorities and, in BankCsvLayout, column numbers counted from 1.
constexpr FieldDef smallInt(const char* name)
{
    // Company's key, CompanyNo, is of this type. As with any single key column, checkColumns
    // requires it to be the only column SQLite reports with a nonzero pk.
    return FieldDef{name, FieldType::Small, 0};
}
// Builds a bounded text field holding at most length characters. For example, text("InvoiceNo",
// 10) allows up to ten. Empty text is stored as NULL, so an empty value and a missing one cannot
// be told apart in the file.
constexpr FieldDef text(const char* name, int length)
{
    // In an index marked caseInsensitive, expectedIndexColumn adds COLLATE NOCASE only to Text and
    // Memo columns. For example, VContact's VendorIDFullName is expected as (VendorID, LastName
    // COLLATE NOCASE, FirstName COLLATE NOCASE), with VendorID left plain.
    return FieldDef{name, FieldType::Text, length};
}
// Builds a REAL field for rates, percentages, quantities, hours and exchange rates. These are not
// money fields, so they get no integer-only CHECK and checkMoneyValues does not scan them.
constexpr FieldDef real(const char* name)
{
    // Unlike Money, a Float column may hold fractions as they are. For example, DiscPC or Hours
    // can store 1.5 directly without scaling.
    return FieldDef{name, FieldType::Float, 0};
}
// Builds an amount stored as an integer count of ten-thousandths, so 12.34 is stored as 123400.
// moneyFields collects these fields. Each one gets a CHECK named by moneyCheckName, which
// checkMoneyChecks looks for, and checkMoneyValues lists every stored value that is neither an
// integer nor NULL.
constexpr FieldDef money(const char* name)
{
    // A value such as 12.34 stored as a REAL, or the text '12.34', has typeof real or text and so
    // counts as "not an amount". NULL is allowed, so an amount that was never entered is not a
    // fault.
    return FieldDef{name, FieldType::Money, 0};
}
// Builds a flag stored as INTEGER 0 or 1. Users consists almost entirely of these, one per area of
// the program, keyed by the user's name.
constexpr FieldDef boolean(const char* name)
{
    // Nothing in the check compares Bool values, so a field built here is tested only for its name
    // and its declared SQLite type.
    return FieldDef{name, FieldType::Bool, 0};
}
// Builds a date stored as TEXT YYYY-MM-DD. In this fixed-width form, string order is date order.
// The WorkDate indexes of TimeSht and the DueDate indexes of Job therefore order rows by date.
constexpr FieldDef date(const char* name)
{
    // Job pairs DueDate with DueDateEntered, "A" or "B". Because "A" sorts before "B", both of
    // Job's indexes put jobs with a due date ahead of jobs without one at the same priority.
    return FieldDef{name, FieldType::Date, 0};
}
// Builds text without a length limit, used for notes, statement line text and LineKey. It shares
// Text's treatment in indexes, so a case-insensitive index would give it COLLATE NOCASE too.
constexpr FieldDef memo(const char* name)
{
    // Like Text, Memo declares no length. It is therefore the choice when a value can exceed every
    // fixed limit, as LineKey in BankStmtLine's unique index may.
    return FieldDef{name, FieldType::Memo, 0};
}

} // namespace

// Returns a span over a vector built inside the function on the first call. C++ runs that
// initialisation exactly once, even with concurrent first calls, and the vector lives until the
// program ends, so the span never dangles. A table's place is its lock number, so inserting or
// moving one shifts the number of every table after it.
std::span<const TableDef> allTables()
{
    // Each TableDef lists, in order, its fields, primaryKey, indexes and foreignKeys. The one-row
    // control tables have an empty key, so checkColumns expects no key column at all in the file.
    // JVDet is the only table with a foreign key. Because checkForeignKeys compares the full
    // sorted set, any reference found in another table's file is a fault. Index names repeat, such
    // as GLAccountID in five tables, but storedIndexName prefixes the table, giving
    // JVDet_GLAccountID, GLHist_GLAccountID and so on.
    static const std::vector<TableDef> tables = {
        TableDef{
            "JVDet",
            {
                integer("JVID"),
                integer("Seq"),
                integer("GLAccountID"),
                money("GLAmount"),
            },
            {"JVID", "Seq"},
            {
                IndexDef{"GLAccountID", {"GLAccountID"}, false, false},
            },
            {
                ForeignKeyDef{"GLAccountID", "GLAccnt", "GLAccountID"},
            },
        },
        TableDef{
            "JV",
            {
                integer("JVID"),
                smallInt("GLYear"),
                smallInt("GLPeriod"),
                integer("JVNumber"),
                text("Source", 2),
                text("TransType", 3),
                date("TransDate"),
                text("TransDescription", 60),
                integer("VendorID"),
                integer("APInvoiceID"),
                integer("CustomerID"),
                integer("ARInvoiceID"),
                money("JVAmount"),
                boolean("Posted"),
                boolean("AutoReverse"),
                integer("ChequeID"),
                integer("PaymentID"),
            },
            {"JVID"},
            {
                IndexDef{"PeriodJVNumber", {"GLYear", "GLPeriod", "JVNumber"}, true, false},
            },
            {},
        },
        // One row.
        TableDef{
            "JVCtl",
            {
                integer("NextJVID"),
                integer("NextJVNumber"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "APInvChq",
            {
                integer("ChequeID"),
                integer("Seq"),
                integer("APInvoiceID"),
                money("PaymentAmount"),
            },
            {"ChequeID", "Seq"},
            {
                IndexDef{"APInvoiceID", {"APInvoiceID"}, false, false},
            },
            {},
        },
        TableDef{
            "APInvDet",
            {
                integer("APInvoiceID"),
                integer("Seq"),
                integer("GLAccountID"),
                money("GLAmount"),
            },
            {"APInvoiceID", "Seq"},
            {
                IndexDef{"GLAccountID", {"GLAccountID"}, false, false},
            },
            {},
        },
        TableDef{
            "APInv",
            {
                integer("APInvoiceID"),
                integer("VendorID"),
                text("InvoiceNo", 10),
                text("Description", 50),
                date("InvoiceDate"),
                date("DueDate"),
                date("DiscountDate"),
                money("InvoiceAmount"),
                money("PaidAmount"),
                money("DiscountAmount"),
                real("DiscPC"),
                boolean("DiscountTaken"),
                money("Owing"),
                text("PurchaseOrderNo", 10),
                smallInt("GLYear"),
                smallInt("GLPeriod"),
                boolean("Posted"),
            },
            {"APInvoiceID"},
            {
                IndexDef{"VendorIDInvoiceNo", {"VendorID", "InvoiceNo"}, true, false},
            },
            {},
        },
        // One row.
        TableDef{
            "APInvCtl",
            {
                integer("NextInvoiceID"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "APCheq",
            {
                integer("ChequeID"),
                integer("ChequeNo"),
                integer("VendorID"),
                integer("BankID"),
                smallInt("GLYear"),
                smallInt("GLPeriod"),
                date("ChequeDate"),
                money("ChequeAmount"),
                boolean("Reconciled"),
                boolean("Posted"),
                boolean("Void"),
            },
            {"ChequeID"},
            {},
            {},
        },
        // One row.
        TableDef{
            "APChqCtl",
            {
                integer("NextChequeID"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "ARInvPmt",
            {
                integer("PaymentID"),
                integer("Seq"),
                integer("ARInvoiceID"),
                money("PaymentAmount"),
                money("DiscTakenAmount"),
                money("WriteOffAmount"),
                integer("WriteOffGLAccountID"),
            },
            {"PaymentID", "Seq"},
            {
                IndexDef{"PaymentID", {"PaymentID"}, false, false},
                IndexDef{"WriteOffGLAccountID", {"WriteOffGLAccountID"}, false, false},
                IndexDef{"ARInvoiceID", {"ARInvoiceID"}, false, false},
            },
            {},
        },
        TableDef{
            "ARInvDet",
            {
                integer("ARInvoiceID"),
                integer("Seq"),
                real("Quantity"),
                integer("ItemID"),
                money("UnitPrice"),
                text("TaxCodes", 3),
                text("ItemOvDesc", 40),
                integer("JobID"),
                integer("TaskID"),
            },
            {"ARInvoiceID", "Seq"},
            {
                IndexDef{"ItemID", {"ItemID"}, false, false},
            },
            {},
        },
        TableDef{
            "ARInv",
            {
                integer("ARInvoiceID"),
                integer("CustomerID"),
                text("InvoiceNo", 10),
                text("OriginalInvNo", 10),
                text("Description", 60),
                date("InvoiceDate"),
                money("InvoiceAmount"),
                money("PaidAmount"),
                money("DiscTakenAmount"),
                money("WriteOffAmount"),
                money("Owing"),
                real("DiscPC"),
                smallInt("DiscDays"),
                smallInt("NetDays"),
                boolean("COD"),
                text("PurchaseOrderNo", 10),
                smallInt("GLPeriod"),
                smallInt("GLYear"),
                boolean("Printed"),
                boolean("Posted"),
                integer("Tax1ID"),
                integer("Tax2ID"),
                text("Tax1Code", 1),
                text("Tax2Code", 1),
                real("Tax1Rate"),
                real("Tax2Rate"),
                money("TaxableAmount1"),
                money("TaxableAmount2"),
                money("TaxableAmount3"),
                text("TaxableAmtCode1", 1),
                text("TaxableAmtCode2", 1),
                text("TaxableAmtCode3", 1),
                boolean("TimeInvoice"),
                real("ExchangeRate"),
            },
            {"ARInvoiceID"},
            {},
            {},
        },
        // One row.
        TableDef{
            "ARInvCtl",
            {
                integer("NextInvoiceID"),
                integer("NextInvoiceNo"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "ARPmt",
            {
                integer("PaymentID"),
                text("ChequeNo", 8),
                integer("CustomerID"),
                integer("BankID"),
                smallInt("GLYear"),
                smallInt("GLPeriod"),
                date("PaymentDate"),
                money("ChequeAmount"),
                boolean("Posted"),
                boolean("Reconciled"),
            },
            {"PaymentID"},
            {},
            {},
        },
        // One row.
        TableDef{
            "ARPmtCtl",
            {
                integer("NextPaymentID"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "VBalance",
            {
                integer("VendorID"),
                money("Balance"),
            },
            {"VendorID"},
            {},
            {},
        },
        TableDef{
            "VContact",
            {
                integer("VendorID"),
                autoInc("ContactID"),
                text("LastName", 30),
                text("FirstName", 30),
                text("JobTitle", 40),
                text("BusinessPhone", 20),
                text("BusinessPhoneExt", 10),
                text("BusinessPhone2", 20),
                text("BusinessPhone2Ext", 10),
                text("HomePhone", 20),
                text("Fax", 20),
                text("Cellular", 20),
                text("Pager", 20),
                text("EMail", 30),
                memo("Notes"),
            },
            {"VendorID", "ContactID"},
            {
                IndexDef{"VendorIDFullName", {"VendorID", "LastName", "FirstName"}, false, true},
            },
            {},
        },
        TableDef{
            "Vendor",
            {
                integer("VendorID"),
                text("VendorNo", 10),
                text("VendorName", 40),
                text("AddressLine1", 35),
                text("AddressLine2", 35),
                text("City", 35),
                text("StateProv", 20),
                text("ZipCode", 10),
                text("Country", 20),
                text("Contact", 40),
                text("Phone", 20),
                text("Fax", 20),
                text("EMail", 30),
                text("WebPage", 30),
                memo("Notes"),
                text("TaxNo", 12),
                text("DefaultInvDescription", 40),
                real("DiscPC"),
                smallInt("DiscDays"),
                smallInt("NetDays"),
                smallInt("DelayDays"),
                integer("CurrencyID"),
                boolean("Suspended"),
            },
            {"VendorID"},
            {
                IndexDef{"VendorNo", {"VendorNo"}, true, false},
                IndexDef{"VendorName1", {"VendorName"}, false, true},
                IndexDef{"VendorNo1", {"VendorNo"}, false, true},
            },
            {},
        },
        // One row.
        TableDef{
            "VendCtl",
            {
                integer("NextVendorNo"),
                integer("NextVendorID"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "CBalance",
            {
                integer("CustomerID"),
                money("Balance"),
            },
            {"CustomerID"},
            {},
            {},
        },
        TableDef{
            "CContact",
            {
                integer("CustomerID"),
                autoInc("ContactID"),
                text("LastName", 30),
                text("FirstName", 30),
                text("JobTitle", 40),
                text("BusinessPhone", 20),
                text("BusinessPhoneExt", 10),
                text("BusinessPhone2", 20),
                text("BusinessPhone2Ext", 10),
                text("HomePhone", 20),
                text("Fax", 20),
                text("Cellular", 20),
                text("Pager", 20),
                text("EMail", 30),
                memo("Notes"),
            },
            {"CustomerID", "ContactID"},
            {
                IndexDef{
                    "CustomerIDFullName", {"CustomerID", "LastName", "FirstName"}, false, true},
            },
            {},
        },
        TableDef{
            "Customer",
            {
                integer("CustomerID"),
                text("CustomerNo", 10),
                text("CustomerName", 40),
                text("AddressLine1", 35),
                text("AddressLine2", 35),
                text("City", 35),
                text("StateProv", 20),
                text("ZipCode", 10),
                text("Country", 20),
                text("Contact", 40),
                text("Phone", 20),
                text("Fax", 20),
                text("EMail", 30),
                text("WebPage", 30),
                integer("Tax1ID"),
                integer("Tax2ID"),
                text("Tax1ExemptionNo", 13),
                text("Tax2ExemptionNo", 13),
                integer("CurrencyID"),
                money("CreditLimit"),
                real("DiscPC"),
                smallInt("DiscDays"),
                smallInt("NetDays"),
                boolean("COD"),
                boolean("Suspended"),
                boolean("PrintStatement"),
                boolean("AllowBackorders"),
                integer("SalesmanID"),
                integer("CustomerTypeID"),
                memo("CustomerMessage"),
                memo("Notes"),
                text("ShipToName", 40),
                text("ShipToAddressLine1", 35),
                text("ShipToAddressLine2", 35),
                text("ShipToCity", 35),
                text("ShipToStateProv", 20),
                text("ShipToZipCode", 10),
                text("ShipToCountry", 20),
            },
            {"CustomerID"},
            {
                IndexDef{"CustomerNo", {"CustomerNo"}, true, false},
                IndexDef{"CustomerName1", {"CustomerName"}, false, true},
                IndexDef{"CustomerNo1", {"CustomerNo"}, false, true},
            },
            {},
        },
        // One row.
        TableDef{
            "CustCtl",
            {
                integer("NextCustomerNo"),
                integer("NextCustomerID"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "Salesman",
            {
                integer("SalesmanID"),
                text("LastName", 30),
                text("FirstName", 30),
                text("JobTitle", 40),
                text("BusinessPhone", 20),
                text("BusinessPhoneExt", 10),
                text("BusinessPhone2", 20),
                text("BusinessPhone2Ext", 10),
                text("HomePhone", 20),
                text("Fax", 20),
                text("Cellular", 20),
                text("Pager", 20),
                text("EMail", 30),
                memo("Notes"),
            },
            {"SalesmanID"},
            {
                IndexDef{"FullName", {"LastName", "FirstName"}, false, true},
            },
            {},
        },
        TableDef{
            "CusType",
            {
                integer("CustomerTypeID"),
                text("TypeName", 40),
            },
            {"CustomerTypeID"},
            {
                IndexDef{"TypeName", {"TypeName"}, true, false},
                IndexDef{"TypeName1", {"TypeName"}, false, true},
            },
            {},
        },
        TableDef{
            "Bank",
            {
                integer("BankID"),
                text("BankName", 40),
                integer("CurrencyID"),
                integer("BankGLAccountID"),
            },
            {"BankID"},
            {
                IndexDef{"BankName", {"BankName"}, true, false},
                IndexDef{"BankName1", {"BankName"}, false, true},
            },
            {},
        },
        // One row; CompanyNo is always 1.
        TableDef{
            "Company",
            {
                smallInt("CompanyNo"),
                text("CompanyName", 40),
                text("AddressLine1", 35),
                text("AddressLine2", 35),
                text("AddressLine3", 35),
                smallInt("FiscalYear"),
                smallInt("DefaultPeriodYYYY"),
                smallInt("DefaultPeriodPP"),
                smallInt("WPeriodFromYYYY"),
                smallInt("WPeriodFromPP"),
                smallInt("WPeriodToYYYY"),
                smallInt("WPeriodToPP"),
                smallInt("EPeriodFromYYYY"),
                smallInt("EPeriodFromPP"),
                smallInt("EPeriodToYYYY"),
                smallInt("EPeriodToPP"),
                integer("DefaultCurrencyID"),
                memo("Notes"),
                boolean("APInvPONumbers"),
                boolean("APInvDescriptions"),
                integer("DfltSalesGLAccountID"),
                integer("DfltCOGSGLAccountID"),
                integer("DfltInventoryGLAccountID"),
            },
            {"CompanyNo"},
            {},
            {},
        },
        TableDef{
            "Currency",
            {
                integer("CurrencyID"),
                text("CurrencyName", 20),
                real("ExchangeRate"),
                integer("GainLossExchangeGLAccntID"),
                integer("APGLAccountID"),
                integer("APDiscGLAccountID"),
                integer("ARGLAccountID"),
                integer("ARDiscGLAccountID"),
                integer("DfltWriteOffGLAccountID"),
            },
            {"CurrencyID"},
            {
                IndexDef{"CurrencyName", {"CurrencyName"}, true, false},
                IndexDef{"CurrencyName1", {"CurrencyName"}, false, true},
            },
            {},
        },
        TableDef{
            "Item",
            {
                integer("ItemID"),
                text("ItemNo", 20),
                text("ItemDescription", 40),
                text("TaxCodes", 3),
                money("UnitPrice"),
                boolean("Suspended"),
                memo("Notes"),
                integer("ItemTypeID"),
                integer("SalesGLAccountID"),
                integer("COGSGLAccountID"),
                integer("InventoryGLAccountID"),
                money("WgtAvgCost"),
                money("StandardCost"),
            },
            {"ItemID"},
            {
                IndexDef{"ItemNo", {"ItemNo"}, true, false},
                IndexDef{"ItemDescription1", {"ItemDescription"}, false, true},
            },
            {},
        },
        // One row.
        TableDef{
            "ItemCtl",
            {
                integer("NextItemNo"),
                integer("NextItemID"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "ItemType",
            {
                integer("ItemTypeID"),
                text("TypeName", 40),
                boolean("Inventory"),
                smallInt("CostingMethod"),
            },
            {"ItemTypeID"},
            {
                IndexDef{"TypeName", {"TypeName"}, true, false},
                IndexDef{"TypeName1", {"TypeName"}, false, true},
            },
            {},
        },
        TableDef{
            "Tax",
            {
                integer("TaxID"),
                text("TaxName", 20),
                real("Rate"),
                text("TaxCode", 1),
                text("TaxDescription", 20),
                integer("TaxGLAccountID"),
            },
            {"TaxID"},
            {
                IndexDef{"TaxName", {"TaxName"}, true, false},
                IndexDef{"TaxName1", {"TaxName"}, false, true},
            },
            {},
        },
        TableDef{
            "GLActual",
            {
                integer("GLAccountID"),
                smallInt("GLYear"),
                text("ActualBudget", 1),
                money("Amount1"),
                money("Amount2"),
                money("Amount3"),
                money("Amount4"),
                money("Amount5"),
                money("Amount6"),
                money("Amount7"),
                money("Amount8"),
                money("Amount9"),
                money("Amount10"),
                money("Amount11"),
                money("Amount12"),
                money("OpeningBal"),
            },
            {"GLAccountID", "GLYear"},
            {
                IndexDef{"GLAccountID", {"GLAccountID"}, false, false},
            },
            {},
        },
        TableDef{
            "GLBudget",
            {
                integer("GLAccountID"),
                smallInt("GLYear"),
                text("ActualBudget", 1),
                money("OpeningBal"),
                money("Amount1"),
                money("Amount2"),
                money("Amount3"),
                money("Amount4"),
                money("Amount5"),
                money("Amount6"),
                money("Amount7"),
                money("Amount8"),
                money("Amount9"),
                money("Amount10"),
                money("Amount11"),
                money("Amount12"),
            },
            {"GLAccountID", "GLYear"},
            {
                IndexDef{"GLAccountID", {"GLAccountID"}, false, false},
            },
            {},
        },
        TableDef{
            "GLHist",
            {
                autoInc("GLHistID"),
                integer("GLAccountID"),
                smallInt("GLYear"),
                smallInt("GLPeriod"),
                text("Source", 2),
                text("TransType", 3),
                integer("JVNumber"),
                date("TransDate"),
                money("Amount"),
                text("TransDescription", 60),
                integer("VendorID"),
                integer("APInvoiceID"),
                integer("ChequeID"),
                integer("CustomerID"),
                integer("ARInvoiceID"),
                integer("PaymentID"),
            },
            {"GLHistID"},
            {
                IndexDef{"GLAccountIDGLYearGLPeriodSourceTransTypeJVNumber",
                         {"GLAccountID", "GLYear", "GLPeriod", "Source", "TransType", "JVNumber"},
                         false,
                         false},
                IndexDef{"GLAccountID", {"GLAccountID"}, false, false},
            },
            {},
        },
        TableDef{
            "GLAccnt",
            {
                integer("GLAccountID"),
                text("GLAccount", 10),
                text("AccountName", 50),
                memo("Notes"),
                smallInt("AccountType"),
                boolean("Suspended"),
            },
            {"GLAccountID"},
            {
                IndexDef{"GLAccount", {"GLAccount"}, true, false},
                IndexDef{"AccountName1", {"AccountName"}, false, true},
            },
            {},
        },
        // The account ranges of a detail line.
        TableDef{
            "FStmtLAc",
            {
                integer("StmtID"),
                integer("Seq"),
                text("AccountFrom", 10),
                text("AccountTo", 10),
            },
            {"StmtID", "Seq", "AccountFrom"},
            {},
            {},
        },
        // Seq is the detail line; TotalLineSeq is the total line that it adds into.
        TableDef{
            "FStmtLTo",
            {
                integer("StmtID"),
                integer("Seq"),
                integer("TotalLineSeq"),
                autoInc("SeqEntered"),
            },
            {"StmtID", "Seq", "SeqEntered"},
            {
                IndexDef{"StmtIDTotalLineSeq", {"StmtID", "TotalLineSeq"}, false, false},
            },
            {},
        },
        // Seq identifies a line for good; LineNo is its place on the statement.
        TableDef{
            "FStmtLin",
            {
                integer("StmtID"),
                integer("Seq"),
                integer("LineNo"),
                text("LineHeading", 40),
                text("LineType", 7),
                // The line's amounts print with the opposite sign: credits (revenue, liabilities,
                // equity, a profit) read as positive figures. Added in data version 3.
                boolean("ReverseSign"),
            },
            {"StmtID", "Seq"},
            {
                IndexDef{"LineNo", {"StmtID", "LineNo"}, false, false},
            },
            {},
        },
        TableDef{
            "FStmt",
            {
                integer("StmtID"),
                text("StmtTitle", 40),
                text("ColumnFormat", 40),
            },
            {"StmtID"},
            {
                IndexDef{"StmtTitle", {"StmtTitle"}, false, true},
            },
            {},
        },
        // One row.
        TableDef{
            "FStmtCtl",
            {
                integer("NextStmtID"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "Employee",
            {
                integer("EmployeeID"),
                text("EmployeeName", 30),
                text("JobTitle", 40),
                text("BusinessPhone", 20),
                text("BusinessPhoneExt", 10),
                text("BusinessPhone2", 20),
                text("BusinessPhone2Ext", 10),
                text("HomePhone", 20),
                text("Fax", 20),
                text("Cellular", 20),
                text("Pager", 20),
                text("EMail", 30),
                memo("Notes"),
            },
            {"EmployeeID"},
            {
                IndexDef{"EmployeeName1", {"EmployeeName"}, false, true},
            },
            {},
        },
        TableDef{
            "TaskType",
            {
                integer("TaskTypeID"),
                text("TypeName", 40),
                money("Rate"),
                text("TaxCodes", 3),
                integer("SalesGLAccountID"),
            },
            {"TaskTypeID"},
            {
                IndexDef{"TypeName", {"TypeName"}, true, false},
                IndexDef{"TypeName1", {"TypeName"}, false, true},
            },
            {},
        },
        // Keyed by its place within the job; TaskID identifies the task everywhere else.
        TableDef{
            "Task",
            {
                integer("JobID"),
                integer("TaskID"),
                integer("LineNo"),
                text("TaskName", 100),
                integer("TaskTypeID"),
                memo("Notes"),
                date("DueDate"),
                boolean("Completed"),
                integer("EmployeeID"),
                real("EstimatedHours"),
                money("RateOverride"),
            },
            {"JobID", "LineNo"},
            {
                IndexDef{"TaskID", {"TaskID"}, false, false},
            },
            {},
        },
        TableDef{
            "Job",
            {
                integer("JobID"),
                text("JobName", 80),
                memo("Notes"),
                integer("CustomerID"),
                text("RequestedBy", 20),
                date("RequestedOn"),
                date("DueDate"),
                text("DueDateEntered", 1), // "A" with a due date, "B" without
                smallInt("Priority"),
                boolean("Authorized"),
                boolean("Completed"),
                integer("ProjectLeaderID"),
                money("EstimatedPrice"),
                money("MaximumPrice"),
                money("FixedPrice"),
            },
            {"JobID"},
            {
                IndexDef{
                    "PriorityDueDate", {"Priority", "DueDateEntered", "DueDate"}, false, false},
                IndexDef{
                    "DueDatePriority", {"DueDateEntered", "DueDate", "Priority"}, false, false},
            },
            {},
        },
        // One row.
        TableDef{
            "JobCtl",
            {
                integer("NextJobID"),
                integer("NextTaskID"),
            },
            {},
            {},
            {},
        },
        TableDef{
            "TimeSht",
            {
                autoInc("TimeSheetID"),
                integer("CustomerID"),
                integer("JobID"),
                integer("TaskID"),
                integer("EmployeeID"),
                date("WorkDate"),
                real("Hours"),
                memo("Notes"),
                text("InvoiceNo", 10),
            },
            {"TimeSheetID"},
            {
                IndexDef{"WorkDateIDDESC", {"WorkDate DESC", "TimeSheetID DESC"}, false, false},
                IndexDef{"WorkDateID", {"WorkDate", "TimeSheetID"}, false, false},
                IndexDef{"InvoiceNoWorkDate", {"InvoiceNo", "WorkDate"}, false, false},
                IndexDef{"TaskID", {"TaskID"}, false, false},
            },
            {},
        },
        // Password holds a hash of the password, never the password itself.
        TableDef{
            "Users",
            {
                text("UserName", 30),   text("Password", 128),  boolean("Security"),
                boolean("YourCompany"), boolean("Banks"),       boolean("BankBook"),
                boolean("Currencies"),  boolean("PackRepair"),  boolean("Import"),
                boolean("Vendors"),     boolean("APInvoices"),  boolean("APCheques"),
                boolean("APReports"),   boolean("Customers"),   boolean("ARInvoices"),
                boolean("ARPayments"),  boolean("Salesmen"),    boolean("CustomerTypes"),
                boolean("Items"),       boolean("Taxes"),       boolean("ARReports"),
                boolean("GLAccounts"),  boolean("JVs"),         boolean("GLBudget"),
                boolean("GLBalances"),  boolean("GLHistory"),   boolean("GLReports"),
                boolean("Jobs"),        boolean("TimeSheets"),  boolean("Employees"),
                boolean("TaskTypes"),   boolean("TimeReports"), boolean("ItemTypes"),
            },
            {"UserName"},
            {},
            {},
        },
    };
    // Several lookups come in pairs, such as VendorNo (unique, case-sensitive) and VendorNo1
    // (non-unique, NOCASE). Under SQLite's default BINARY collation, the unique index rejects only
    // exact duplicates, so "V1" and "v1" may coexist. GLActual and GLBudget place OpeningBal
    // differently, but checkColumns matches by name and does not compare column order.
    return tables;
}

// The tables of bank statements and their reconciliation: the program's own, beyond the tables
// every company's books always had. They hold no lock number (a reconciliation locks its bank,
// not a table) and came with data version 4.
std::span<const TableDef> bankTables()
{
    // Built once like allTables, but checkSchema checks these tables only when the file's schema
    // version is at least BankTablesVersion. BankMatchID is the sole key, so no composite-key
    // index is expected for it. None of the tables declares a foreign key, so checkForeignKeys
    // expects none in the file.
    static const std::vector<TableDef> tables = {
        // A statement of one bank as it was imported; its balances are those the file gave or
        // that were typed at import. Finished: reconciled, its matches fixed.
        TableDef{
            "BankStmt",
            {
                integer("BankStmtID"),
                integer("BankID"),
                date("StmtDate"),
                money("OpeningBal"),
                money("ClosingBal"),
                text("FileName", 255),
                date("ImportDate"),
                text("ImportedBy", 30),
                boolean("Finished"),
                date("FinishDate"),
                text("FinishedBy", 30),
            },
            {"BankStmtID"},
            {
                IndexDef{"BankIDStmtDate", {"BankID", "StmtDate", "BankStmtID"}, false, false},
            },
            {},
        },
        // Seq: the line's place in its statement. LineKey finds the line again in a later file
        // of the same bank, so that a line is kept once however often it is imported.
        TableDef{
            "BankStmtLine",
            {
                integer("BankStmtID"),
                integer("Seq"),
                integer("BankID"),
                date("LineDate"),
                money("Amount"),
                memo("LineText"),
                text("Reference", 255),
                text("Counterparty", 255),
                text("BankLineID", 255),
                memo("LineKey"),
            },
            {"BankStmtID", "Seq"},
            {
                IndexDef{"BankIDLineKey", {"BankID", "LineKey"}, true, false},
            },
            {},
        },
        // A book entry matched to a statement line: an AP cheque (ChequeID), an AR payment
        // (PaymentID) or a voucher's bank line (JVID, JVSeq); exactly one of them is set. A line
        // may take several entries (a deposit of several payments), an entry one line at most.
        TableDef{
            "BankMatch",
            {
                autoInc("BankMatchID"),
                integer("BankStmtID"),
                integer("Seq"),
                integer("ChequeID"),
                integer("PaymentID"),
                integer("JVID"),
                integer("JVSeq"),
            },
            {"BankMatchID"},
            {
                IndexDef{"ChequeID", {"ChequeID"}, true, false},
                IndexDef{"PaymentID", {"PaymentID"}, true, false},
                IndexDef{"JVIDJVSeq", {"JVID", "JVSeq"}, true, false},
                IndexDef{"BankStmtIDSeq", {"BankStmtID", "Seq"}, false, false},
            },
            {},
        },
        // How the bank writes its statements as CSV; columns counted from 1. AmountStyle: 0 one
        // signed column, 1 debit and credit columns, 2 an amount and a credit/debit mark.
        TableDef{
            "BankCsvLayout",
            {
                integer("BankID"),
                text("Encoding", 40),
                text("Delimiter", 1),
                text("Quote", 1),
                smallInt("HeaderRows"),
                smallInt("DateColumn"),
                text("DateFormat", 20),
                text("DecimalPoint", 1),
                text("ThousandsSep", 1),
                smallInt("AmountStyle"),
                smallInt("AmountColumn"),
                smallInt("DebitColumn"),
                smallInt("CreditColumn"),
                smallInt("IndicatorColumn"),
                text("CreditMark", 10),
                text("DebitMark", 10),
                smallInt("TextColumn"),
                smallInt("ReferenceColumn"),
                smallInt("CounterpartyColumn"),
                smallInt("BankLineIDColumn"),
                smallInt("BalanceColumn"),
                text("AccountNo", 40),
                text("CurrencyCode", 3),
            },
            {"BankID"},
            {},
            {},
        },
        // A statement line whose text contains TextContains becomes a voucher on GLAccountID;
        // a rule without a bank serves every bank.
        TableDef{
            "BankRule",
            {
                integer("BankRuleID"),
                integer("BankID"),
                text("TextContains", 60),
                integer("GLAccountID"),
            },
            {"BankRuleID"},
            {
                IndexDef{"BankID", {"BankID"}, false, false},
            },
            {},
        },
    };
    // SQLite treats NULLs as distinct in a UNIQUE index. BankMatch's unique ChequeID, PaymentID
    // and (JVID, JVSeq) indexes therefore constrain only rows where those fields are set, and the
    // many NULLs of the other two kinds never collide. For the same reason, BankIDLineKey rejects
    // a repeated line only when LineKey is not NULL. BankCsvLayout is keyed by BankID alone,
    // giving one layout per bank, while BankRule's non-unique BankID index allows many rules per
    // bank.
    return tables;
}

} // namespace store
