/*
 * Holds the main window's two static tables and the lookups over them. The command table says, for
 * each window id, which right guards it, what kind of window it is, what happens when it is opened
 * again, and its help context. The menu table lists the File menu's entries in menu order. Each
 * command entry points into the command table by window id, so a command's help context and access
 * name are found there. Both tables are built on first use and live until the program ends.
 */
#include "ShellCommands.h"

namespace app {

namespace {

// Builds a List-kind command. Only list windows carry a WhenOpen action and a filter flag.
ShellCommand list(const char* id, const char* right, const char* display, WhenOpen whenOpen,
                  bool hasFilter, int helpContext)
{
    return {QString::fromLatin1(id),
            QString::fromLatin1(right),
            QString::fromLatin1(display),
            WindowKind::List,
            whenOpen,
            hasFilter,
            helpContext};
}

// Builds a command of any other kind. It always gets WhenOpen::Nothing and no filter, so reopening
// it does nothing beyond what its WindowKind implies.
ShellCommand other(const char* id, const char* right, const char* display, WindowKind kind,
                   int helpContext)
{
    return {QString::fromLatin1(id),
            QString::fromLatin1(right),
            QString::fromLatin1(display),
            kind,
            WhenOpen::Nothing,
            false,
            helpContext};
}

// An empty display name falls back to the right in refusals. frmVendors shows "Vendors".
// frmBankReconciliation is guarded by the same BankBook right as frmBankBook and shows the same
// "Bank Book" name. frmPack and frmImport share help context 400.
QList<ShellCommand> makeCommands()
{
    using W = WhenOpen;
    using K = WindowKind;
    return {
        list("frmVendors", "Vendors", "", W::RefreshTable, true, 110),
        list("frmCustomers", "Customers", "", W::RefreshTable, true, 210),
        list("frmGLAccounts", "GLAccounts", "GL Accounts", W::Nothing, true, 310),
        list("frmAPInvoices", "APInvoices", "AP Invoices", W::ReopenQuery, true, 120),
        list("frmAPCheques", "APCheques", "AP Cheques", W::ReopenQuery, true, 130),
        list("frmARInvoices", "ARInvoices", "AR Invoices", W::ReopenQuery, true, 220),
        list("frmARPayments", "ARPayments", "AR Payments", W::ReopenQuery, true, 230),
        list("frmJVs", "JVs", "", W::ReopenQuery, true, 320),
        list("frmGLBudget", "GLBudget", "GL Budget", W::ReopenQuery, true, 330),
        list("frmGLBalances", "GLBalances", "GL Totals", W::ReopenQuery, true, 340),
        list("frmGLHistory", "GLHistory", "GL History", W::ReopenQuery, true, 350),
        list("frmItems", "Items", "", W::Nothing, true, 260),
        list("frmJobs", "Jobs", "", W::RefreshTable, true, 610),
        list("frmTimeSheets", "TimeSheets", "Time Sheets", W::RefreshTable, true, 620),
        list("frmSalesmen", "Salesmen", "", W::Nothing, false, 240),
        list("frmCusTypes", "CustomerTypes", "Customer Types", W::Nothing, false, 250),
        list("frmItemTypes", "ItemTypes", "Item Types", W::Nothing, false, 280),
        list("frmTaxes", "Taxes", "", W::Nothing, false, 270),
        list("frmEmployees", "Employees", "", W::Nothing, false, 630),
        list("frmTaskTypes", "TaskTypes", "Task Types", W::Nothing, false, 640),
        other("frmCompany", "YourCompany", "Your Company", K::Record, 410),
        list("frmBanks", "Banks", "", W::Nothing, false, 420),
        list("frmBankBook", "BankBook", "Bank Book", W::Nothing, false, 440),
        list("frmBankReconciliation", "BankBook", "Bank Book", W::Nothing, false, 445),
        list("frmCurrencies", "Currencies", "", W::Nothing, false, 430),
        list("frmUsers", "Security", "", W::Nothing, false, 470),
        other("frmAPReports", "APReports", "AP Reports", K::Report, 100),
        other("frmARReports", "ARReports", "AR Reports", K::Report, 200),
        other("frmGLReports", "GLReports", "GL Reports", K::Report, 300),
        other("frmTimeReports", "TimeReports", "Time Billing Reports", K::Report, 600),
        // Each tile of the summary is shown by its own right.
        other("frmSummary", "", "Summary", K::Report, 0),
        other("frmPack", "PackRepair", "Pack/Repair", K::Modal, 400),
        other("frmImport", "Import", "", K::Modal, 400),
        other("frmAbout", "", "", K::Modal, 0),
    };
}

// A submenu entry has no command id; its help context is stored here and returned as is by
// helpContextOf.
ShellMenuEntry subMenu(const char* parent, const char* title, const char* name, int helpContext)
{
    return {ShellMenuEntry::Kind::SubMenu,
            QString::fromLatin1(parent),
            QString::fromLatin1(title),
            QString::fromLatin1(name),
            QString(),
            helpContext};
}

// Help context stays 0 here because helpContextOf reads a command's help context from the command
// table by its id.
ShellMenuEntry command(const char* parent, const char* title, const char* name, const char* id)
{
    return {ShellMenuEntry::Kind::Command, QString::fromLatin1(parent), QString::fromLatin1(title),
            QString::fromLatin1(name),     QString::fromLatin1(id),     0};
}

// Only the parent menu matters for a separator; title, object name and command id stay empty.
ShellMenuEntry separator(const char* parent)
{
    return {ShellMenuEntry::Kind::Separator, QString::fromLatin1(parent), {}, {}, {}, 0};
}

// frmCustomers is reached from both the AR and the Time Billing menus. Both entries open the same
// command with the same right.
QList<ShellMenuEntry> makeMenuEntries()
{
    return {
        subMenu("mnuFile", "&AP", "mnuAP", 100),
        command("mnuAP", "&Vendors", "mnuAPVendors", "frmVendors"),
        command("mnuAP", "&Invoices", "mnuAPInvoices", "frmAPInvoices"),
        command("mnuAP", "&Cheques", "mnuAPCheques", "frmAPCheques"),
        separator("mnuAP"),
        command("mnuAP", "&Reports", "mnuAPReports", "frmAPReports"),

        subMenu("mnuFile", "A&R", "mnuAR", 200),
        command("mnuAR", "&Customers", "mnuARCustomers", "frmCustomers"),
        command("mnuAR", "&Invoices", "mnuARInvoices", "frmARInvoices"),
        command("mnuAR", "&Payments", "mnuARPayments", "frmARPayments"),
        subMenu("mnuAR", "&Other", "mnuAROther", 240),
        command("mnuAROther", "&Salesmen", "mnuSalesmen", "frmSalesmen"),
        command("mnuAROther", "&Customer Types", "mnuCusTypes", "frmCusTypes"),
        command("mnuAROther", "&Items", "mnuItems", "frmItems"),
        command("mnuAROther", "Item &Types", "mnuItemTypes", "frmItemTypes"),
        command("mnuAROther", "Ta&xes", "mnuTaxes", "frmTaxes"),
        separator("mnuAR"),
        command("mnuAR", "&Reports", "mnuARReports", "frmARReports"),

        subMenu("mnuFile", "&GL", "mnuGL", 300),
        command("mnuGL", "&Accounts", "mnuGLAccounts", "frmGLAccounts"),
        command("mnuGL", "&JV's", "mnuJVs", "frmJVs"),
        command("mnuGL", "&Budget", "mnuGLBudget", "frmGLBudget"),
        separator("mnuGL"),
        command("mnuGL", "&Totals", "mnuGLTotals", "frmGLBalances"),
        command("mnuGL", "&History", "mnuGLHistory", "frmGLHistory"),
        separator("mnuGL"),
        command("mnuGL", "&Reports", "mnuGLReports", "frmGLReports"),

        subMenu("mnuFile", "&Time Billing", "mnuTB", 600),
        command("mnuTB", "&Customers", "mnuTBCustomers", "frmCustomers"),
        command("mnuTB", "&Jobs", "mnuJobs", "frmJobs"),
        command("mnuTB", "&Time Sheets", "mnuTimeSheets", "frmTimeSheets"),
        subMenu("mnuTB", "&Other", "mnuTBOther", 630),
        command("mnuTBOther", "&Employees", "mnuEmployees", "frmEmployees"),
        command("mnuTBOther", "&Task Types", "mnuTaskTypes", "frmTaskTypes"),
        separator("mnuTB"),
        command("mnuTB", "&Reports", "mnuTBReports", "frmTimeReports"),

        subMenu("mnuFile", "G&eneral", "mnuGeneral", 400),
        command("mnuGeneral", "&Your Company", "mnuYourCompany", "frmCompany"),
        command("mnuGeneral", "&Banks", "mnuBanks", "frmBanks"),
        command("mnuGeneral", "Bank B&ook", "mnuBankBook", "frmBankBook"),
        command("mnuGeneral", "Bank &Reconciliation", "mnuBankReconciliation",
                "frmBankReconciliation"),
        command("mnuGeneral", "&Currencies", "mnuCurrencies", "frmCurrencies"),
        separator("mnuGeneral"),
        command("mnuGeneral", "&Pack/Repair", "mnuPackRepair", "frmPack"),
        command("mnuGeneral", "&Import", "mnuImport", "frmImport"),
        command("mnuGeneral", "&Security", "mnuSecurity", "frmUsers"),
    };
}

} // namespace

const QList<ShellMenuEntry>& shellMenuEntries()
{
    // A function-local static is initialised once, on first call, and that initialisation is
    // thread-safe. The returned reference stays valid for the rest of the run.
    static const QList<ShellMenuEntry> entries = makeMenuEntries();
    return entries;
}

// For example, mnuAPVendors names frmVendors, so it gets 110 from the command table. A submenu
// returns its own value, a separator its stored 0, and a command whose id is not in the table
// returns 0.
int helpContextOf(const ShellMenuEntry& entry)
{
    if (entry.kind != ShellMenuEntry::Kind::Command)
        return entry.helpContext;
    const ShellCommand* shell = findShellCommand(entry.commandId);
    return shell ? shell->helpContext : 0;
}

const QList<ShellCommand>& shellCommands()
{
    // Built once, like the menu entries, so findShellCommand can hand out pointers into it.
    static const QList<ShellCommand> commands = makeCommands();
    return commands;
}

// Linear search that returns the first command with an exactly equal id. The pointer refers into
// the static table and stays valid; nullptr when no id matches.
const ShellCommand* findShellCommand(const QString& id)
{
    for (const ShellCommand& command : shellCommands())
        if (command.id == id)
            return &command;
    return nullptr;
}

QString accessDisplayName(const ShellCommand& command)
{
    // frmGLAccounts gives "GL Accounts" and frmJobs gives "Jobs". frmAbout, with both fields
    // empty, gives an empty string.
    return command.displayName.isEmpty() ? command.right : command.displayName;
}

} // namespace app
