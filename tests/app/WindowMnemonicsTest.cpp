// Every window of the program answers each Alt key with one control, and opens a help page of
// its own that names its commands: a table opens each window class on the sample company and the
// checks look at every set of controls visible together and at the page the window's help opens.
// The table must name every Tfrm class in src/, so a new window cannot miss the checks.

#include "HelpPages.h"
#include "MnemonicClashes.h"
#include "Program.h"
#include "TfrmHelp.h"

#include "CompanyRecord.h"
#include "DataLocation.h"
#include "Database.h"
#include "Query.h"
#include "RecordWindow.h"
#include "SampleCompany.h"
#include "ScriptedResponder.h"
#include "UrlOpener.h"
#include "WindowContext.h"
#include "WindowRegistry.h"

#include "APCheques.h"
#include "APInvoices.h"
#include "ARInvoices.h"
#include "JVRecords.h"
#include "PageSetup.h"
#include "ProgramSettings.h"
#include "TfrmAPCheque.h"
#include "TfrmAPChequeNew.h"
#include "TfrmAPCheques.h"
#include "TfrmAPChequesFilter.h"
#include "TfrmAPChequesFind.h"
#include "TfrmAPChequesPost.h"
#include "TfrmAPChequesPrint.h"
#include "TfrmAPInvoice.h"
#include "TfrmAPInvoiceCheques.h"
#include "TfrmAPInvoices.h"
#include "TfrmAPInvoicesFilter.h"
#include "TfrmAPInvoicesFind.h"
#include "TfrmAPInvoicesPost.h"
#include "TfrmAPReports.h"
#include "TfrmARInvoice.h"
#include "TfrmARInvoicePayments.h"
#include "TfrmARInvoices.h"
// Invoices from unbilled time
#include "TfrmARInvoiceNew.h"
#include "TfrmARInvoicesFilter.h"
#include "TfrmARInvoicesFind.h"
#include "TfrmARInvoicesPost.h"
#include "TfrmARInvoicesPrint.h"
#include "TfrmARPayment.h"
#include "TfrmARPayments.h"
#include "TfrmARPaymentsFilter.h"
#include "TfrmARPaymentsFind.h"
#include "TfrmARPaymentsPost.h"
#include "TfrmARReports.h"
// Time sheets and the time reports
#include "BankRules.h"
#include "TfrmAbout.h"
#include "TfrmBank.h"
#include "TfrmBankBook.h"
#include "TfrmBankCsvLayout.h"
#include "TfrmBanks.h"
#include "TfrmCContact.h"
#include "TfrmCalendar.h"
#include "TfrmCompany.h"
#include "TfrmCurrencies.h"
#include "TfrmCurrency.h"
#include "TfrmCusType.h"
#include "TfrmCusTypes.h"
#include "TfrmCustomer.h"
#include "TfrmCustomers.h"
#include "TfrmCustomersFilter.h"
#include "TfrmCustomersFind.h"
#include "TfrmDialer.h"
#include "TfrmDialerSetup.h"
#include "TfrmFinancialStmt.h"
#include "TfrmFinancialStmtLine.h"
#include "TfrmGLAccount.h"
#include "TfrmGLAccountSearch.h"
#include "TfrmGLAccounts.h"
#include "TfrmGLAccountsFilter.h"
#include "TfrmGLAccountsFind.h"
#include "TfrmTimeCalculator.h"
#include "TfrmTimeReports.h"
// The summary
#include "TfrmSummary.h"
#include "TfrmTimeSheet.h"
#include "TfrmTimeSheets.h"
#include "TfrmTimeSheetsFilter.h"
// GL totals, history and budgets
#include "GLBudgets.h"
#include "TfrmGLBalances.h"
#include "TfrmGLBalancesFilter.h"
#include "TfrmGLBudget.h"
#include "TfrmGLBudgetAccount.h"
#include "TfrmGLBudgetFilter.h"
#include "TfrmGLHistory.h"
#include "TfrmGLHistoryFilter.h"
#include "TfrmGLReports.h"
#include "TfrmGettingStarted.h"
#include "TfrmHelp.h"
#include "TfrmImport.h"
#include "TfrmItem.h"
#include "TfrmItemSearch.h"
#include "TfrmItemType.h"
#include "TfrmItemTypes.h"
#include "TfrmItems.h"
#include "TfrmItemsFilter.h"
#include "TfrmItemsFind.h"
#include "TfrmJV.h"
#include "TfrmJVs.h"
#include "TfrmJVsFilter.h"
#include "TfrmJVsFind.h"
#include "TfrmJVsPost.h"
#include "TfrmLogin.h"
#include "TfrmPack.h"
#include "TfrmPreview.h"
#include "TfrmSalesman.h"
#include "TfrmSalesmen.h"
#include "TfrmSplash.h"
#include "TfrmTamsel.h"
#include "TfrmTax.h"
#include "TfrmTaxes.h"
#include "TfrmUser.h"
#include "TfrmUsers.h"
#include "TfrmVContact.h"
#include "TfrmVendor.h"
#include "TfrmVendors.h"
#include "TfrmVendorsFilter.h"
#include "TfrmVendorsFind.h"
#include "TfrmWelcome.h"
#include "TfrmYearEnd.h"
// Employees, task types and jobs
#include "TfrmEmployee.h"
#include "TfrmEmployees.h"
#include "TfrmJob.h"
#include "TfrmJobNotes.h"
#include "TfrmJobs.h"
#include "TfrmJobsFilter.h"
#include "TfrmTaskType.h"
#include "TfrmTaskTypes.h"
#include "TrptGLAccounts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds the program's windows one at a time on a sample company and checks each one for Alt keys
// that clash or reach nothing, a default button that cancels, record windows whose controls get
// cut when shrunk, and help that falls back to the contents or leaves commands unnamed.
// SampleProgram creates and starts the program in a temporary directory, once per test.
// windowTable lists how to open each class, and forEachWindowShown and the later tests walk that
// table in order, showing each window and deleting only the top-level ones they created. The clash
// and dead-key checks come from testsupport and are first tried on small hand-built dialogs, whose
// expected descriptions also fix the wording of failures. A last test reads the Tfrm declarations
// under src/ and compares them with the table in both directions, and described joins clashes into
// one line each for failure messages.
QString described(const QList<testsupport::MnemonicClash>& clashes)
{
    QStringList lines;
    for (const testsupport::MnemonicClash& clash : clashes)
        lines << testsupport::describe(clash);
    return lines.join(u'\n');
}

// The check itself, on small windows that each hold one kind of clash or none.
TEST(MnemonicClashes, FindsTwoVisibleControlsOnOneKeyAndNothingElse)
{
    // Each case pairs a name for the trace with a builder that returns a new top-level window,
    // which the loop then owns. It also gives the exact clash descriptions expected, in the order
    // the check reports them.
    const struct {
        const char* name;
        std::function<QWidget*()> build;
        QStringList clashes;
    } cases[] = {
        {"two buttons",
         [] {
             auto* window = new QDialog;
             auto* layout = new QVBoxLayout(window);
             layout->addWidget(new QPushButton("&Save"));
             // The lower-case "&search" still lands on Alt+S with "&Save", so keys compare without
             // case. Only this button has an object name, and the expected text shows that
             // describe puts it before the caption.
             auto* search = new QPushButton("&search");
             search->setObjectName("btnSearch");
             layout->addWidget(search);
             return window;
         },
         {"Alt+S: QPushButton \"&Save\" and QPushButton btnSearch \"&search\""}},
        {"a label stands for its buddy",
         [] {
             auto* window = new QDialog;
             auto* form = new QFormLayout(window);
             auto* edit = new QLineEdit;
             edit->setObjectName("edtBankName");
             // addRow makes a label from the text and gives it the edit as buddy, so the clash on
             // Alt+B against "< &Back" is reported for the label but named by its buddy.
             form->addRow("&Bank Name:", edit);
             form->addRow(new QPushButton("< &Back"));
             return window;
         },
         {"Alt+B: QLabel for QLineEdit edtBankName \"&Bank Name:\" and QPushButton \"< &Back\""}},
        {"a label without a buddy, a doubled ampersand and a hidden button answer nothing",
         [] {
             auto* window = new QDialog;
             auto* layout = new QVBoxLayout(window);
             // None of these may be reported: "&Notes" has no buddy to reach, "&&" is a literal
             // ampersand, and the hidden "&Next" leaves "&New" alone on Alt+N.
             layout->addWidget(new QLabel("&Notes"));
             layout->addWidget(new QCheckBox("Nuts && bolts"));
             auto* hidden = new QPushButton("&Next");
             layout->addWidget(hidden);
             hidden->hide();
             layout->addWidget(new QPushButton("&New"));
             return window;
         },
         {}},
        {"tab pages apart, but each with what is outside the tabs",
         [] {
             auto* window = new QDialog;
             auto* layout = new QVBoxLayout(window);
             // "&Suspended" sits on both pages but is expected to pass, since pages are checked
             // apart. "&Cancelled" on the second page still clashes with the "&Cancel" button
             // outside the tabs, even though that page is not the current one.
             auto* tabs = new QTabWidget;
             tabs->setObjectName("tabPages");
             auto* general = new QGroupBox("&Address");
             new QVBoxLayout(general);
             general->layout()->addWidget(new QCheckBox("&Suspended"));
             tabs->addTab(general, "&General");
             auto* terms = new QWidget;
             new QVBoxLayout(terms);
             terms->layout()->addWidget(new QCheckBox("&Suspended"));
             terms->layout()->addWidget(new QCheckBox("&Cancelled"));
             tabs->addTab(terms, "&Terms");
             layout->addWidget(tabs);
             layout->addWidget(new QPushButton("&Cancel"));
             layout->addWidget(new QPushButton("&OK"));
             return window;
         },
         {"Alt+C: QCheckBox \"&Cancelled\" and QPushButton \"&Cancel\""}},
        {"a tab title with a control outside the tabs",
         [] {
             auto* window = new QDialog;
             auto* layout = new QVBoxLayout(window);
             auto* tabs = new QTabWidget;
             tabs->setObjectName("tabPages");
             // A tab's own title counts beside the controls outside the tabs, so "&General" and
             // "&Go" both claim Alt+G.
             tabs->addTab(new QWidget, "&General");
             layout->addWidget(tabs);
             layout->addWidget(new QPushButton("&Go"));
             return window;
         },
         {"Alt+G: tab of QTabWidget tabPages \"&General\" and QPushButton \"&Go\""}},
        {"menus among themselves, not with the window's controls",
         [] {
             auto* window = new QMainWindow;
             // Menu titles are compared with each other (File and Find on F) and items within one
             // menu with each other (New and Next on N). The "&Records" button is expected not to
             // clash with the "&Records" menu.
             window->menuBar()->addMenu("&File");
             QMenu* records = window->menuBar()->addMenu("&Records");
             records->addAction("&New");
             records->addAction("&Next");
             window->menuBar()->addMenu("&Find");
             window->setCentralWidget(new QPushButton("&Records"));
             return window;
         },
         {"Alt+F: menu \"&File\" and menu \"&Find\"",
          "Alt+N: item of menu \"&Records\" \"&New\" and item of menu \"&Records\" \"&Next\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unique_ptr deletes each window and all its children before the next case. found
        // keeps the check's order, so a case with several clashes must list them in that same
        // order for EXPECT_EQ to pass.
        std::unique_ptr<QWidget> window(c.build());
        QStringList found;
        for (const testsupport::MnemonicClash& clash : testsupport::mnemonicClashes(window.get()))
            found << testsupport::describe(clash);
        EXPECT_EQ(found, c.clashes) << found.join(u'\n').toStdString();
    }
}

// A label's Alt key goes to its buddy, and only when the buddy takes the focus itself.
TEST(MnemonicClashes, FindsLabelsWhoseAltKeyGoesNowhere)
{
    // Each row tries one way a label's Alt key can or cannot reach a control. Only the first two
    // rows are expected in the report; the last row, a plain label whose single ampersand comes
    // before a space, is expected to report nothing.
    QDialog window;
    auto* form = new QFormLayout(&window);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLineEdit);
    form->addRow("&Currency:", row); // a row of a layout: the label gets no buddy
    auto* container = new QWidget;
    container->setObjectName("accAccount");
    new QHBoxLayout(container);
    container->layout()->addWidget(new QLineEdit);
    // The container hands focus to its edit through a proxy but keeps no focus policy of its own,
    // which the expected report calls taking no focus.
    container->setFocusProxy(container->findChild<QLineEdit*>());
    form->addRow("&GL Account:", container); // a buddy that takes no focus of its own
    auto* focusing = new QWidget;
    new QHBoxLayout(focusing);
    focusing->layout()->addWidget(new QLineEdit);
    focusing->setFocusProxy(focusing->findChild<QLineEdit*>());
    // The same arrangement with StrongFocus is expected to pass, so the check goes by the buddy's
    // own focus policy rather than by its proxy's.
    focusing->setFocusPolicy(Qt::StrongFocus);
    form->addRow("&Rate:", focusing);
    form->addRow("&Name:", new QLineEdit);
    form->addRow(new QLabel("Terms & conditions"));
    EXPECT_EQ(
        testsupport::deadMnemonics(&window),
        (QStringList{"QLabel \"&Currency:\" has no buddy",
                     "QLabel \"&GL Account:\" for QWidget accAccount, which takes no focus"}));
}

// Opens no URL at all, so any link or page that a window hands to the opener during the tests goes
// nowhere outside the test.
class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

// The running program on the sample company, as a user finds it after installing.
struct SampleProgram {
    // Order matters here: the data folder and the sample company exist before Program::start reads
    // them through options.arguments. The database handle lives only in the inner block, so it is
    // released before the program opens the same path. createSampleCompany is expected to return a
    // false value; anything else fails the test, but startup still goes on.
    SampleProgram()
    {
        data = QDir(dir.path()).filePath("Data");
        QDir().mkpath(data);
        {
            auto db = store::Database::create(store::databasePathIn(data));
            EXPECT_FALSE(maintenance::createSampleCompany(*db, QDate(2026, 12, 13)));
        }
        // The program is given dir as its program directory, and the help pages land in its help
        // folder beside Data, the same folder HelpPages is pointed at in the help-context test.
        copyHelpPages(QDir(dir.path()).filePath("help"));
        app::StartOptions options;
        options.programDirectory = dir.path();
        options.arguments = {data};
        options.responder = &responder;
        options.urlOpener = &urls;
        options.showSplash = false;
        options.screenScale = 1.0;
        // The same fixed date is used for the sample data and for the program's today, and the
        // table reuses it, so dates the windows compute do not depend on the day the test runs.
        options.today = QDate(2026, 12, 13);
        // program is null when start fails. Every test asserts on it before use, because context,
        // db and open all go through it.
        program = app::Program::start(options);
    }

    // The program's help pages, from the sources, where the program reads them.
    static void copyHelpPages(const QString& target)
    {
        // Only plain files at the top of docs/help are copied, not subfolders. QFile::copy does
        // not overwrite an existing file, which cannot happen here because the target is a fresh
        // temporary folder.
        QDir().mkpath(target);
        const QDir source(QDir(QStringLiteral(TAMSEL_SOURCE_DIR)).filePath("docs/help"));
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), QDir(target).filePath(name));
    }

    const ui::WindowContext& context() const { return program->windowContext(); }
    store::Database& db() { return program->database(); }
    // The smallest key of a table of the sample.
    int first(const QString& sql)
    {
        store::Query query = db().query(sql);
        EXPECT_TRUE(query.next()) << sql.toStdString();
        return static_cast<int>(query.integer(0));
    }
    QWidget* open(const char* commandId)
    {
        // Opens the window the way the command of that id does in the program, so the window may
        // be parented by the program. The clean-up code deletes only windows without a parent.
        return program->registry().open(QString::fromLatin1(commandId));
    }

    // Members are destroyed in reverse order. program goes first, while responder and urls, which
    // it holds pointers to, still exist, and the temporary folder with its database and help is
    // removed last.
    QTemporaryDir dir;
    QString data;
    testsupport::ScriptedResponder responder;
    NoUrls urls;
    std::unique_ptr<app::Program> program;
};

// className is compared with the runtime class of the object that open returns, after its
// namespace is stripped, and with the declarations found under src/. open is expected never to
// return null; every loop asserts on it.
struct WindowEntry {
    const char* className; // without its namespace, as the class is declared in src/
    std::function<QWidget*(SampleProgram&)> open;
};

// Every window class of the program, opened as the program opens it where that is simple. A new
// Tfrm class gets a line here.
const QList<WindowEntry>& windowTable()
{
    using S = SampleProgram;
    // Built once and shared by every test. Each lambda works on the sample it is given, so the
    // same entries serve each new SampleProgram. Entries opened through s.open need no header of
    // their own.
    static const QList<WindowEntry> table = {
        // The shell
        {"TfrmTamsel",
         [](S& s) {
             // The main window belongs to the program, and every loop below checks for it so that
             // it is never deleted.
             return &s.program->mainWindow();
         }},
        {"TfrmSplash",
         [](S&) {
             return new app::TfrmSplash;
         }},
        {"TfrmLogin",
         [](S& s) {
             return new app::TfrmLogin(s.data, "anna");
         }},
        {"TfrmAbout",
         [](S&) {
             return new app::TfrmAbout;
         }},
        {"TfrmPack",
         [](S& s) {
             return new app::TfrmPack(s.context().messages, {});
         }},
        {"TfrmDialer",
         [](S& s) {
             // Its own, not the program's, which the table's clean-up must not delete; never
             // set up here, so its settings file is never written.
             static app::ProgramSettings settings(QDir::tempPath());
             auto* dialer = new app::TfrmDialer(s.context().messages, settings);
             dialer->setCall({QStringLiteral("Anna"), QStringLiteral("555 0100")});
             return dialer;
         }},
        {"TfrmImport",
         [](S& s) {
             return new app::TfrmImport(s.context().messages, QStringLiteral("/srv/DataOld"), {});
         }},
        {"TfrmDialerSetup",
         [](S&) {
             return new app::TfrmDialerSetup(QStringLiteral("com1"));
         }},
        {"TfrmWelcome",
         [](S&) {
             return new app::TfrmWelcome(true);
         }},
        {"TfrmGettingStarted",
         [](S& s) {
             return new app::TfrmGettingStarted(s.db(), s.context().messages, QDate(2026, 12, 13));
         }},
        {"TfrmHelp",
         [](S& s) {
             return new ui::TfrmHelp(QUrl("file:///help/index.html"), s.urls);
         }},
        {"TfrmCalendar",
         [](S& s) {
             return new ui::TfrmCalendar(s.context().locale);
         }},
        {"TfrmPreview",
         [](S& s) {
             // The preview takes ownership of the report passed in through the unique_ptr.
             return new reports::TfrmPreview(
                 std::make_unique<gl::TrptGLAccounts>(reports::PageSetup{}), s.context().messages);
         }},
        // General
        {"TfrmCompany",
         [](S& s) {
             return new company::TfrmCompany(s.context(), company::readCompany(s.db()),
                                             QDate(2026, 12, 13));
         }},
        {"TfrmUsers",
         [](S& s) {
             return s.open("frmUsers");
         }},
        {"TfrmUser",
         [](S& s) {
             return new security::TfrmUser(s.context(), std::nullopt);
         }},
        {"TfrmCurrencies",
         [](S& s) {
             return s.open("frmCurrencies");
         }},
        {"TfrmCurrency",
         [](S& s) {
             // Record windows open on the row with the smallest key, so they show sample data
             // rather than an empty record.
             return new reference::TfrmCurrency(s.context(),
                                                s.first("SELECT MIN(CurrencyID) FROM Currency"));
         }},
        {"TfrmTaxes",
         [](S& s) {
             return s.open("frmTaxes");
         }},
        {"TfrmTax",
         [](S& s) {
             return new reference::TfrmTax(s.context(), s.first("SELECT MIN(TaxID) FROM Tax"));
         }},
        // General ledger
        {"TfrmGLAccounts",
         [](S& s) {
             return s.open("frmGLAccounts");
         }},
        {"TfrmGLAccountsFilter",
         [](S& s) {
             return new gl::TfrmGLAccountsFilter(s.context());
         }},
        {"TfrmGLAccountsFind",
         [](S& s) {
             return new gl::TfrmGLAccountsFind(s.context());
         }},
        {"TfrmGLAccount",
         [](S& s) {
             return new gl::TfrmGLAccount(s.context(),
                                          s.first("SELECT MIN(GLAccountID) FROM GLAccnt"));
         }},
        {"TfrmGLAccountSearch",
         [](S& s) {
             return new gl::TfrmGLAccountSearch(s.context());
         }},
        {"TfrmJVs",
         [](S& s) {
             return s.open("frmJVs");
         }},
        // GL totals, history and budgets
        {"TfrmGLBalances",
         [](S& s) {
             return s.open("frmGLBalances");
         }},
        {"TfrmGLBalancesFilter",
         [](S& s) {
             return new gl::TfrmGLBalancesFilter(s.context());
         }},
        {"TfrmGLHistory",
         [](S& s) {
             return s.open("frmGLHistory");
         }},
        {"TfrmGLHistoryFilter",
         [](S& s) {
             return new gl::TfrmGLHistoryFilter(s.context());
         }},
        {"TfrmGLBudget",
         [](S& s) {
             return s.open("frmGLBudget");
         }},
        {"TfrmGLBudgetFilter",
         [](S& s) {
             return new gl::TfrmGLBudgetFilter(s.context());
         }},
        {"TfrmGLBudgetAccount",
         [](S& s) {
             return new gl::TfrmGLBudgetAccount(s.context(), gl::Budget{}, true);
         }},
        {"TfrmGLReports",
         [](S& s) {
             return new gl::TfrmGLReports(s.context(), false);
         }},
        {"TfrmFinancialStmt",
         [](S& s) {
             return new gl::TfrmFinancialStmt(s.context(),
                                              s.first("SELECT MIN(StmtID) FROM FStmt"));
         }},
        {"TfrmFinancialStmtLine",
         [](S& s) {
             return new gl::TfrmFinancialStmtLine(s.context());
         }},
        {"TfrmYearEnd",
         [](S& s) {
             return new gl::TfrmYearEnd(s.context());
         }},
        {"TfrmJVsFilter",
         [](S& s) {
             return new gl::TfrmJVsFilter(s.context());
         }},
        {"TfrmJVsFind",
         [](S& s) {
             // Find windows get a lister that returns no rows and a selector that accepts no id,
             // so only the window's own controls are checked. The same pattern recurs for AP
             // invoices, cheques, AR invoices and payments.
             return new gl::TfrmJVsFind(
                 s.context(), [] { return std::vector<gl::JVHeader>(); },
                 [](qint64) { return false; });
         }},
        {"TfrmJVsPost",
         [](S& s) {
             return new gl::TfrmJVsPost(s.context());
         }},
        {"TfrmJV",
         [](S& s) {
             // A missing voucher fails the EXPECT, but the window still opens on a default-built
             // voucher, so the other checks still run on it. readCompany(...).value() throws
             // std::bad_optional_access if the sample has no company.
             const std::optional<gl::JournalVoucher> voucher =
                 gl::readJournalVoucher(s.db(), s.first("SELECT MIN(JVID) FROM JV"));
             EXPECT_TRUE(voucher);
             return new gl::TfrmJV(s.context(), company::readCompany(s.db()).value(),
                                   voucher.value_or(gl::JournalVoucher{}), false);
         }},
        // Accounts payable
        {"TfrmVendors",
         [](S& s) {
             return s.open("frmVendors");
         }},
        {"TfrmVendorsFilter",
         [](S& s) {
             return new ap::TfrmVendorsFilter(s.context());
         }},
        {"TfrmVendorsFind",
         [](S& s) {
             return new ap::TfrmVendorsFind(s.context());
         }},
        {"TfrmVendor",
         [](S& s) {
             return new ap::TfrmVendor(s.context(), s.first("SELECT MIN(VendorID) FROM Vendor"));
         }},
        {"TfrmVContact",
         [](S& s) {
             return new ap::TfrmVContact(s.context(), s.first("SELECT MIN(VendorID) FROM Vendor"),
                                         "Sample Vendor", std::nullopt);
         }},
        {"TfrmAPInvoices",
         [](S& s) {
             return s.open("frmAPInvoices");
         }},
        {"TfrmAPInvoicesFilter",
         [](S& s) {
             return new ap::TfrmAPInvoicesFilter(s.context());
         }},
        {"TfrmAPInvoicesFind",
         [](S& s) {
             return new ap::TfrmAPInvoicesFind(
                 s.context(), [] { return std::vector<ap::APInvoiceListRow>(); },
                 [](qint64) { return false; });
         }},
        {"TfrmAPInvoicesPost",
         [](S& s) {
             return new ap::TfrmAPInvoicesPost(s.context());
         }},
        {"TfrmAPInvoice",
         [](S& s) {
             const std::optional<ap::APInvoice> invoice =
                 ap::readAPInvoice(s.db(), s.first("SELECT MIN(APInvoiceID) FROM APInv"));
             EXPECT_TRUE(invoice);
             return new ap::TfrmAPInvoice(s.context(), company::readCompany(s.db()).value(),
                                          invoice.value_or(ap::APInvoice{}), false);
         }},
        // Cheques, banks and the AP reports
        {"TfrmAPCheques",
         [](S& s) {
             return s.open("frmAPCheques");
         }},
        {"TfrmAPChequesFilter",
         [](S& s) {
             return new ap::TfrmAPChequesFilter(s.context());
         }},
        {"TfrmAPChequesFind",
         [](S& s) {
             return new ap::TfrmAPChequesFind(
                 s.context(), [] { return std::vector<ap::APChequeListRow>(); },
                 [](qint64) { return false; });
         }},
        {"TfrmAPCheque",
         [](S& s) {
             // The company is read once and used both to make the new cheque and to open its
             // window.
             const company::Company company = company::readCompany(s.db()).value();
             return new ap::TfrmAPCheque(
                 s.context(), company, ap::newAPCheque(s.db(), company, QDate(2026, 12, 13)), true);
         }},
        {"TfrmAPChequeNew",
         [](S& s) {
             return new ap::TfrmAPChequeNew(s.context(), company::readCompany(s.db()).value());
         }},
        {"TfrmAPChequesPost",
         [](S& s) {
             return new ap::TfrmAPChequesPost(s.context());
         }},
        {"TfrmAPChequesPrint",
         [](S& s) {
             return new ap::TfrmAPChequesPrint(s.context());
         }},
        {"TfrmAPInvoiceCheques",
         [](S& s) {
             return new ap::TfrmAPInvoiceCheques(
                 s.context(), s.first("SELECT MIN(APInvoiceID) FROM APInv"), "1001");
         }},
        {"TfrmAPReports",
         [](S& s) {
             return new ap::TfrmAPReports(s.context(), company::readCompany(s.db()).value());
         }},
        {"TfrmBanks",
         [](S& s) {
             return s.open("frmBanks");
         }},
        {"TfrmBank",
         [](S& s) {
             return new reference::TfrmBank(s.context(), s.first("SELECT MIN(BankID) FROM Bank"));
         }},
        {"TfrmBankBook",
         [](S& s) {
             return new reference::TfrmBankBook(s.context());
         }},
        {"TfrmBankReconciliation",
         [](S& s) {
             // This is the only table line whose class has no included header, because the
             // registry builds it from its command id.
             return s.open("frmBankReconciliation");
         }},
        {"TfrmBankCsvLayout",
         [](S& s) {
             // The sample must hold at least one bank, since front() on an empty list is
             // undefined. The window gets the database, the messages and that bank's id and name
             // instead of the whole context.
             const reference::BankRow bank = reference::listBanks(s.context().db).front().bank;
             return new bank::TfrmBankCsvLayout(s.context().db, s.context().messages, bank.bankID,
                                                bank.bankName);
         }},
        // Customers, AR invoices, customer types, salesmen, item types and items
        {"TfrmCustomers",
         [](S& s) {
             return s.open("frmCustomers");
         }},
        {"TfrmCustomersFilter",
         [](S& s) {
             return new ar::TfrmCustomersFilter(s.context());
         }},
        {"TfrmCustomersFind",
         [](S& s) {
             return new ar::TfrmCustomersFind(s.context());
         }},
        {"TfrmCustomer",
         [](S& s) {
             return new ar::TfrmCustomer(s.context(),
                                         s.first("SELECT MIN(CustomerID) FROM Customer"));
         }},
        {"TfrmCContact",
         [](S& s) {
             return new ar::TfrmCContact(s.context(),
                                         s.first("SELECT MIN(CustomerID) FROM Customer"),
                                         "Sample Customer", std::nullopt);
         }},
        {"TfrmARInvoices",
         [](S& s) {
             return s.open("frmARInvoices");
         }},
        // Invoices from unbilled time
        {"TfrmARInvoiceNew",
         [](S& s) {
             return new ar::TfrmARInvoiceNew(s.context(), company::readCompany(s.db()).value(),
                                             QDate(2026, 3, 31));
         }},
        {"TfrmARInvoicesFilter",
         [](S& s) {
             return new ar::TfrmARInvoicesFilter(s.context());
         }},
        {"TfrmARInvoicesPost",
         [](S& s) {
             return new ar::TfrmARInvoicesPost(s.context());
         }},
        {"TfrmARInvoicesFind",
         [](S& s) {
             return new ar::TfrmARInvoicesFind(
                 s.context(), [] { return std::vector<ar::ARInvoiceListRow>(); },
                 [](qint64) { return false; });
         }},
        {"TfrmARInvoicesPrint",
         [](S& s) {
             return new ar::TfrmARInvoicesPrint(s.context(), false);
         }},
        {"TfrmARInvoice",
         [](S& s) {
             const std::optional<ar::ARInvoice> invoice =
                 ar::readARInvoice(s.db(), s.first("SELECT MIN(ARInvoiceID) FROM ARInv"));
             EXPECT_TRUE(invoice);
             return new ar::TfrmARInvoice(s.context(), company::readCompany(s.db()).value(),
                                          invoice.value_or(ar::ARInvoice{}), false);
         }},
        // AR payments
        {"TfrmARPayments",
         [](S& s) {
             return s.open("frmARPayments");
         }},
        {"TfrmARPayment",
         [](S& s) {
             const company::Company company = company::readCompany(s.db()).value();
             return new ar::TfrmARPayment(s.context(), company,
                                          ar::newARPayment(s.db(), company, QDate(2026, 12, 13)),
                                          true);
         }},
        {"TfrmARPaymentsFilter",
         [](S& s) {
             return new ar::TfrmARPaymentsFilter(s.context());
         }},
        {"TfrmARPaymentsFind",
         [](S& s) {
             return new ar::TfrmARPaymentsFind(
                 s.context(), [] { return std::vector<ar::ARPaymentListRow>(); },
                 [](qint64) { return false; });
         }},
        {"TfrmARPaymentsPost",
         [](S& s) {
             return new ar::TfrmARPaymentsPost(s.context());
         }},
        {"TfrmARReports",
         [](S& s) {
             return new ar::TfrmARReports(s.context(), company::readCompany(s.db()).value());
         }},
        {"TfrmARInvoicePayments",
         [](S& s) {
             return new ar::TfrmARInvoicePayments(
                 s.context(), s.first("SELECT MIN(ARInvoiceID) FROM ARInv"), "10001");
         }},
        {"TfrmCusTypes",
         [](S& s) {
             return s.open("frmCusTypes");
         }},
        {"TfrmCusType",
         [](S& s) {
             return new reference::TfrmCusType(s.context(), std::nullopt);
         }},
        {"TfrmSalesmen",
         [](S& s) {
             return s.open("frmSalesmen");
         }},
        {"TfrmSalesman",
         [](S& s) {
             return new reference::TfrmSalesman(s.context(), std::nullopt);
         }},
        {"TfrmItemTypes",
         [](S& s) {
             return s.open("frmItemTypes");
         }},
        {"TfrmItemType",
         [](S& s) {
             return new reference::TfrmItemType(s.context(),
                                                s.first("SELECT MIN(ItemTypeID) FROM ItemType"));
         }},
        {"TfrmItems",
         [](S& s) {
             return s.open("frmItems");
         }},
        {"TfrmItemsFilter",
         [](S& s) {
             return new reference::TfrmItemsFilter(s.context());
         }},
        {"TfrmItemsFind",
         [](S& s) {
             return new reference::TfrmItemsFind(s.context());
         }},
        {"TfrmItem",
         [](S& s) {
             return new reference::TfrmItem(s.context(), s.first("SELECT MIN(ItemID) FROM Item"));
         }},
        {"TfrmItemSearch",
         [](S& s) {
             return new reference::TfrmItemSearch(s.context());
         }},
        // Employees, task types and jobs
        {"TfrmEmployees",
         [](S& s) {
             return s.open("frmEmployees");
         }},
        {"TfrmEmployee",
         [](S& s) {
             return new timebilling::TfrmEmployee(s.context(), std::nullopt);
         }},
        {"TfrmTaskTypes",
         [](S& s) {
             return s.open("frmTaskTypes");
         }},
        {"TfrmTaskType",
         [](S& s) {
             return new timebilling::TfrmTaskType(s.context(), std::nullopt);
         }},
        {"TfrmJobs",
         [](S& s) {
             return s.open("frmJobs");
         }},
        {"TfrmJobsFilter",
         [](S& s) {
             return new timebilling::TfrmJobsFilter(s.context());
         }},
        {"TfrmJob",
         [](S& s) {
             return new timebilling::TfrmJob(s.context(), timebilling::JobRow{}, true);
         }},
        {"TfrmJobNotes",
         [](S& s) {
             return new timebilling::TfrmJobNotes(s.context().messages);
         }},
        // Time sheets and the time reports
        {"TfrmTimeSheets",
         [](S& s) {
             return s.open("frmTimeSheets");
         }},
        {"TfrmTimeSheetsFilter",
         [](S& s) {
             return new timebilling::TfrmTimeSheetsFilter(s.context());
         }},
        {"TfrmTimeSheet",
         [](S& s) {
             return new timebilling::TfrmTimeSheet(
                 s.context(), timebilling::newTimeSheet({}, QDate(2026, 12, 13)), std::nullopt);
         }},
        {"TfrmTimeCalculator",
         [](S& s) {
             return new timebilling::TfrmTimeCalculator(s.context());
         }},
        {"TfrmTimeReports",
         [](S& s) {
             return new timebilling::TfrmTimeReports(s.context());
         }},
        // The summary
        {"TfrmSummary",
         [](S& s) {
             return new summary::TfrmSummary(s.context(), summary::everyRight);
         }},
    };
    return table;
}

// Each window of the table opened on the sample, shown, looked at and closed again.
void forEachWindowShown(SampleProgram& sample,
                        const std::function<void(const WindowEntry&, QWidget&)>& look)
{
    // Each entry is opened, shown and handed to look. It is then deleted if it is a top-level
    // window other than the main window; windows with a parent are left to that parent. The
    // QPointer turns null if look or the window itself deletes it, so the delete never touches a
    // freed window. ASSERT_NE only returns from this helper, which ends the walk for the remaining
    // entries.
    for (const WindowEntry& entry : windowTable()) {
        SCOPED_TRACE(entry.className);
        QPointer<QWidget> window = entry.open(sample);
        ASSERT_NE(window, nullptr);
        // The window is shown before look so that visibility checks see it as a person does, with
        // hidden children still hidden.
        window->show();
        look(entry, *window);
        if (window && window != &sample.program->mainWindow() && window->parentWidget() == nullptr)
            delete window.data();
    }
}

TEST(WindowMnemonics, EachAltKeyOfAWindowGoesToOneControl)
{
    SampleProgram sample;
    ASSERT_NE(sample.program, nullptr);
    forEachWindowShown(sample, [](const WindowEntry& entry, QWidget& window) {
        // The runtime class name, cut after its last "::", must equal the table's name; for
        // example, "ar::TfrmCustomer" gives "TfrmCustomer". This catches a line or a command id
        // that opens a different class.
        EXPECT_EQ(
            QString::fromLatin1(window.metaObject()->className()).section(QStringLiteral("::"), -1),
            QString::fromLatin1(entry.className))
            << "the table's line opens another window";
        const QList<testsupport::MnemonicClash> clashes = testsupport::mnemonicClashes(&window);
        // A failure lists each clash of the window on its own line, worded as in the small-dialog
        // test.
        EXPECT_TRUE(clashes.isEmpty()) << entry.className << ":\n"
                                       << described(clashes).toStdString();
        // deadMnemonics lists labels whose Alt key reaches nothing, with the same wording as in
        // FindsLabelsWhoseAltKeyGoesNowhere.
        const QStringList dead = testsupport::deadMnemonics(&window);
        EXPECT_TRUE(dead.isEmpty()) << entry.className << ":\n" << dead.join(u'\n').toStdString();
    });
    // Checked once after every window has opened: the scripted responder must not have been asked
    // to show any message while the windows were built and shown.
    EXPECT_TRUE(sample.responder.shown().isEmpty()) << "no window opens with a message";
}

// Enter presses a dialog's default button: the one its code chose, never Cancel. A button made
// default before it sits in its dialog is forgotten, and the dialog then takes its first button.
TEST(WindowMnemonics, EnterInADialogNeverCancels)
{
    SampleProgram sample;
    ASSERT_NE(sample.program, nullptr);
    forEachWindowShown(sample, [](const WindowEntry& entry, QWidget& window) {
        // findChildren reaches every descendant push button. Hidden and non-default buttons are
        // skipped, and the caption with its ampersands removed (so "&Cancel" becomes "Cancel")
        // must not read Cancel.
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            if (!button->isDefault() || !button->isVisible())
                continue;
            EXPECT_NE(QString(button->text()).remove(u'&'), QStringLiteral("Cancel"))
                << entry.className << ": Enter cancels";
        }
    });
}

// Dragged as small as it goes, a record window still shows every label and button whole and
// leaves each edit room for a few characters.
TEST(RecordWindows, ShrunkAsFarAsTheyGoTheirControlsStayReadable)
{
    SampleProgram sample;
    ASSERT_NE(sample.program, nullptr);
    // checked counts how many entries turned out to be record windows, so a cast that never
    // matches fails the last EXPECT instead of passing with nothing looked at.
    int checked = 0;
    for (const WindowEntry& entry : windowTable()) {
        // Every entry is opened, but only record windows are shown and checked; the others are
        // just deleted again under the same rule as elsewhere.
        QPointer<QWidget> window = entry.open(sample);
        ASSERT_NE(window, nullptr);
        auto* record = qobject_cast<ui::RecordWindow*>(window.data());
        if (record) {
            SCOPED_TRACE(entry.className);
            ++checked;
            record->show();
            // Asking for 1 by 1 leaves the window at the smallest size its minimum allows, and
            // processEvents lets the layouts place the controls at that size before their widths
            // are read.
            record->resize(1, 1);
            QApplication::processEvents();
            QStringList cut;
            for (QWidget* control : record->findChildren<QWidget*>()) {
                // Tabs that do not fit scroll, which is how tabs are read.
                if (!control->isVisibleTo(record) ||
                    qobject_cast<QTabBar*>(control->parentWidget()))
                    continue;
                const auto* label = qobject_cast<QLabel*>(control);
                // Unwrapped labels with text, and every button, must be at least as wide as their
                // minimum size hint. Word-wrapping and empty labels are not held to that rule.
                const bool whole = (label && !label->wordWrap() && !label->text().isEmpty()) ||
                                   qobject_cast<QAbstractButton*>(control);
                // An edit keeps most of the room it asks for (or that its longest entry takes).
                const auto* edit = qobject_cast<QLineEdit*>(control);
                // For example, an edit with a size hint of 200, maxLength 10 and a '0' 8 pixels
                // wide asks min(200, maximumWidth, 8*10+12 = 92) = 92. An edit left at Qt's
                // default maxLength of 32767 makes the third term large, so its size hint decides.
                const int asked = edit ? std::min({edit->sizeHint().width(), edit->maximumWidth(),
                                                   edit->fontMetrics().horizontalAdvance(u'0') *
                                                           edit->maxLength() +
                                                       12})
                                       : 0;
                // Integer arithmetic: 92*3 = 276, and 276/4 = 69. A width of 60 is then reported
                // as "60<" followed by the larger of 69 and the edit's minimum size hint. A
                // non-edit has asked and room of 0, so only the rule for whole controls applies to
                // it.
                const int room = asked * 3 / 4;
                if ((whole && control->width() < control->minimumSizeHint().width()) ||
                    (edit && control->width() < room))
                    cut << QString::fromLatin1(control->metaObject()->className()) + u' ' +
                               control->objectName() + u' ' + QString::number(control->width()) +
                               u'<' +
                               QString::number(std::max(room, control->minimumSizeHint().width()));
            }
            EXPECT_TRUE(cut.isEmpty())
                << entry.className << " at " << record->width() << "x" << record->height() << ":\n"
                << cut.join(u'\n').toStdString();
        }
        if (window != &sample.program->mainWindow() && window->parentWidget() == nullptr)
            delete window.data();
    }
    // More than 20 record windows must have been found, so the check cannot pass by finding none.
    EXPECT_GT(checked, 20);
}

// A command as the help names it: without its Alt key, dots and the shortcut's tab.
QString commandName(QString text)
{
    // For example, "&Print...\tCtrl+P" keeps "&Print..." before the tab, loses its lone ampersand
    // and then its trailing dots, and gives "Print". In "Nuts && bolts" the regex keeps the first
    // ampersand, because another follows it, and drops the second, giving "Nuts & bolts", so the
    // replace on the next line finds no pair there.
    text = text.section(u'\t', 0, 0);
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.trimmed();
}

// The commands a person can give a window: its menus' items (submenus included) and its
// buttons with a caption. Help items name themselves.
QStringList commandsOf(QWidget* window)
{
    QStringList commands;
    // Skips empty names, names ending in "Help", a bare "?" and names already listed, so each
    // command appears once, in the order it is first met.
    const auto add = [&commands](const QString& text) {
        const QString name = commandName(text);
        if (!name.isEmpty() && !name.endsWith(QStringLiteral("Help")) && name != u"?" &&
            !commands.contains(name))
            commands << name;
    };
    // Recursive: a submenu's items are added before the action that opens it. Separators and
    // hidden actions are skipped, but disabled ones are kept.
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            if (action->menu())
                walk(action->menu());
            add(action->text());
        }
    };
    // menuWidget() is tested first because QMainWindow::menuBar() creates an empty bar when there
    // is none, which would add a widget to a window that is only being looked at.
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget()) {
        for (QAction* action : main->menuBar()->actions())
            if (action->menu() && action->isVisible())
                walk(action->menu());
    }
    // Every QAbstractButton is visited, but only push buttons that would be visible with the
    // window count; check boxes, radio buttons and tool buttons are not taken as commands.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(button) && button->isVisibleTo(window))
            add(button->text());
    }
    return commands;
}

// Asks `window` for its help as a person does: its Help command, F1, or its Help button.
bool askForHelp(QWidget* window)
{
    // The first way found wins, tried in this order: an action bound to F1, then a QShortcut on
    // F1, then an enabled push button whose caption cleans to "Help" through commandName. Returns
    // false when none exists, and the help test then skips that window.
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(Qt::Key_F1)) {
            action->trigger();
            return true;
        }
    }
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(Qt::Key_F1)) {
            // Emitting activated runs whatever is connected to the shortcut without sending a key
            // event.
            emit shortcut->activated();
            return true;
        }
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (commandName(button->text()) == u"Help" && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

ui::TfrmHelp* helpWindow()
{
    // Returns the first top-level TfrmHelp in the list Qt gives, or null when no help window is
    // open.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<ui::TfrmHelp*>(widget))
            return help;
    return nullptr;
}

QString plainTextOf(const QUrl& page)
{
    QFile file(page.toLocalFile());
    // A page that is not a readable local file gives empty text, so every command check on it
    // fails rather than the test stopping.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    // simplified folds line breaks and runs of spaces into single spaces, so a command name broken
    // across lines in the HTML still matches.
    return document.toPlainText().simplified();
}

// Every window that offers help opens a page of its own, never the contents in its place, and
// that page names each command the window gives: a new command or a window without its page
// fails here.
TEST(WindowHelp, EveryWindowWithHelpOpensItsOwnPageNamingItsCommands)
{
    SampleProgram sample;
    ASSERT_NE(sample.program, nullptr);
    int windowsWithHelp = 0;
    for (const WindowEntry& entry : windowTable()) {
        SCOPED_TRACE(entry.className);
        QPointer<QWidget> window = entry.open(sample);
        ASSERT_NE(window, nullptr);
        window->show();
        // The main window is skipped here; the next test covers its menu commands. A true answer
        // from askForHelp both counts the window and leaves the help window open for helpWindow to
        // find.
        if (window != &sample.program->mainWindow() && askForHelp(window)) {
            ++windowsWithHelp;
            ui::TfrmHelp* help = helpWindow();
            ASSERT_NE(help, nullptr);
            // The page is read from the help window just opened, which shows where the window's
            // request led.
            const QUrl page = help->currentPage();
            // Landing on index.html, the contents page, counts as the window having no page of its
            // own.
            EXPECT_NE(page.fileName(), QStringLiteral("index.html"))
                << entry.className << " has no help page of its own";
            const QString text = plainTextOf(page);
            // Each command from commandsOf must appear somewhere in the page's text, ignoring
            // case; for example, a "&Post..." button needs "post" on the page.
            for (const QString& command : commandsOf(window))
                EXPECT_TRUE(text.contains(command, Qt::CaseInsensitive))
                    << entry.className << ": " << page.fileName().toStdString()
                    << " does not name the command \"" << command.toStdString() << '"';
        }
        if (window && window != &sample.program->mainWindow() && window->parentWidget() == nullptr)
            delete window.data();
    }
    // More than 40 windows must offer help at all, so an askForHelp that finds nothing cannot pass
    // silently.
    EXPECT_GT(windowsWithHelp, 40);
}

// F1 on any menu command of the main window opens a page, not the contents in its place.
TEST(WindowHelp, EveryHelpContextOfTheMenusHasItsPage)
{
    SampleProgram sample;
    ASSERT_NE(sample.program, nullptr);
    // A second HelpPages on the same copied folder answers which page each context maps to. It is
    // given the opener that discards URLs.
    app::HelpPages pages(QDir(sample.dir.path()).filePath("help"), sample.urls);
    int contexts = 0;
    for (QAction* action : sample.program->mainWindow().findChildren<QAction*>()) {
        // An action without a helpContext property reads as 0 and is skipped, as is one whose
        // context is set to 0.
        const int context = action->property("helpContext").toInt();
        if (context == 0)
            continue;
        ++contexts;
        // pageFor giving the index page means the context has no page of its own.
        EXPECT_NE(pages.pageFor(context), pages.indexPage())
            << commandName(action->text()).toStdString() << " (help context " << context
            << ") has no page";
    }
    // More than 20 contexts must be found, so menus that lost their contexts fail instead of
    // passing with nothing checked.
    EXPECT_GT(contexts, 20);
}

// The window classes declared in src/: name and file.
QMap<QString, QString> windowClassesInSources()
{
    const QDir root(QStringLiteral(TAMSEL_SOURCE_DIR));
    // Matches a line that starts a class definition with a base list; for example, "class TfrmBank
    // final : public QDialog" captures "TfrmBank". A forward declaration such as "class TfrmBank;"
    // has no colon and does not match. The pattern is static, so it is compiled once.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*class\s+(Tfrm\w+)\s*(?:final\s*)?:)"),
        QRegularExpression::MultilineOption);
    QMap<QString, QString> classes;
    // Only .h files are read, through every subfolder of src. A name found in two headers keeps
    // the path of the last one read, because QMap::insert replaces.
    QDirIterator files(root.filePath("src"), {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A header that cannot be opened fails the test but is read as empty, so the scan goes on.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // globalMatch finds every declaration in a header, not just the first.
        for (const QRegularExpressionMatch& match : declaration.globalMatch(text))
            classes.insert(match.captured(1), root.relativeFilePath(file.fileName()));
    }
    return classes;
}

TEST(WindowMnemonics, TheWindowTableNamesEveryWindowClassOfTheProgram)
{
    const QMap<QString, QString> declared = windowClassesInSources();
    // Fewer than 31 classes means TAMSEL_SOURCE_DIR did not point at the sources, and the
    // comparisons below would pass on a near-empty map.
    ASSERT_GT(declared.size(), 30) << "the sources were not found under " << TAMSEL_SOURCE_DIR;
    QSet<QString> inTable;
    for (const WindowEntry& entry : windowTable())
        inTable.insert(QString::fromLatin1(entry.className));
    // Every declared class must have a table line, and the message names the header that declares
    // it.
    for (auto it = declared.begin(); it != declared.end(); ++it)
        EXPECT_TRUE(inTable.contains(it.key()))
            << it.key().toStdString() << " (" << it.value().toStdString()
            << ") is not in the window table of tests/app/WindowMnemonicsTest.cpp: add a line "
               "to windowTable() that opens it on the sample company, so its Alt keys are "
               "checked.";
    // Every table line must also name a declared class, so a renamed or removed class leaves no
    // stale entry.
    for (const QString& name : inTable)
        EXPECT_TRUE(declared.contains(name))
            << name.toStdString() << " is in the window table but declared nowhere in src/.";
}

} // namespace
