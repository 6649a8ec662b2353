/*
 * Runs the program's start-up and holds its shared objects. start() opens the books, logs in, then
 * builds the main window, the shared window context and the registry's window providers, in that
 * order, and returns null if the books or the login fail. Each provider is a factory, keyed by a
 * window name, that the registry calls to create, refresh, show again or position a window. Pack
 * and import need every other visible window closed, and afterwards they invalidate the lookups.
 * The vendor, customer and job lists open their documents through openListFilteredTo, which opens
 * a list and then narrows it.
 */
#include "Program.h"

#include "AccessControl.h"
#include "Backup.h"
#include "BankBook.h"
#include "BusyCursor.h"
#include "CompanyRecord.h"
#include "CompanySetUpAccess.h"
#include "DataLocation.h"
#include "Database.h"
#include "DesktopUrlOpener.h"
#include "HelpPages.h"
#include "InterruptedImport.h"
#include "Login.h"
#include "LookupComboBox.h"
#include "MaintenanceMessages.h"
#include "Messages.h"
#include "NewBooks.h"
#include "Pack.h"
#include "ReportPrinting.h"
#include "SampleCompany.h"
#include "SampleDataDeletion.h"
#include "SecurityMessages.h"
#include "ShellAccess.h"
#include "Startup.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "TfrmAPCheques.h"
#include "TfrmAPChequesFilter.h"
#include "TfrmAPInvoices.h"
#include "TfrmAPInvoicesFilter.h"
#include "TfrmAPReports.h"
#include "TfrmAbout.h"
#include "TfrmBankBook.h"
#include "TfrmBankReconciliation.h"
#include "TfrmBanks.h"
#include "TfrmCalendar.h"
#include "TfrmCompany.h"
#include "TfrmCurrencies.h"
#include "TfrmDialer.h"
#include "TfrmFinancialStmt.h"
#include "TfrmGLAccounts.h"
#include "TfrmGLReports.h"
#include "TfrmGettingStarted.h"
#include "TfrmImport.h"
#include "TfrmJVs.h"
// GL totals, history and budgets
#include "ListWindow.h"
#include "TfrmGLBalances.h"
#include "TfrmGLBudget.h"
#include "TfrmGLHistory.h"
#include "TfrmLogin.h"
#include "TfrmPack.h"
#include "TfrmSplash.h"
#include "TfrmSummary.h"
#include "TfrmTamsel.h"
#include "TfrmTaxes.h"
#include "TfrmUsers.h"
#include "TfrmVendors.h"
#include "TfrmWelcome.h"
#include "TfrmYearEnd.h"
#include "UsersIni.h"
// Accounts receivable
#include "TfrmARInvoices.h"
#include "TfrmARInvoicesFilter.h"
#include "TfrmARPayments.h"
#include "TfrmARReports.h"
// Time sheets and the time reports
#include "TfrmCustomers.h"
#include "TfrmTimeReports.h"
#include "TfrmTimeSheets.h"
// Customer types, salesmen, item types and items
#include "TfrmCusTypes.h"
#include "TfrmItemTypes.h"
#include "TfrmItems.h"
#include "TfrmSalesmen.h"
// Employees, task types and jobs
#include "TfrmEmployees.h"
#include "TfrmJobs.h"
#include "TfrmTaskTypes.h"
#include "WindowContext.h"
#include "WindowRegistry.h"
#include "WriterClaim.h"
#include "dmLookUps.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace app {

namespace {

// Scale relative to 96 dpi. For example, 144 logical dpi gives 1.5. With no primary screen the
// scale is 1.
double primaryScreenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

// The default login prompt. A cancelled dialog gives nullopt, which makes logIn give up.
std::optional<LoginEntry> askWithDialog(const QString& dataDirectory, const QString& proposed)
{
    TfrmLogin login(dataDirectory, proposed);
    if (login.exec() != QDialog::Accepted)
        return std::nullopt;
    return LoginEntry{login.userName(), login.password()};
}

// Copies the stored view settings into the main window's options; storeView writes them back.
ViewOptions viewOptionsOf(const ProgramSettingsValues& values)
{
    ViewOptions view;
    view.toolbar = values.viewToolbar;
    view.companyName = values.viewCompanyName;
    view.confirmExit = values.viewConfirmExit;
    view.summaryAtStart = values.viewSummaryAtStart;
    view.system = values.system;
    return view;
}

} // namespace

// Fills in whatever the caller left out: the login prompt, a user name proposed from the
// environment, today's date, and a URL opener that this object owns.
Program::Program(StartOptions options)
    : m_options(std::move(options))
    , m_settings(m_options.programDirectory)
    , m_messages(std::make_unique<ui::Messages>(m_options.responder))
{
    if (!m_options.askLogin)
        m_options.askLogin = askWithDialog;
    if (m_options.proposedUserName.isEmpty())
        m_options.proposedUserName = proposedUserName(QProcessEnvironment::systemEnvironment());
    if (!m_options.today.isValid())
        m_options.today = QDate::currentDate();
    // The help pages and the window context keep the opener by reference, so the owned one must
    // live as long as the program.
    if (m_options.urlOpener == nullptr) {
        m_ownUrlOpener = std::make_unique<ui::DesktopUrlOpener>();
        m_options.urlOpener = m_ownUrlOpener.get();
    }
}

// The destructor body runs before any member is destroyed, so the windows close while the
// database, lookups and context they refer to still exist.
Program::~Program()
{
    if (m_registry)
        m_registry->closeAll();
}

// The splash is made before the Program so it is visible while the books open. It is moved into
// the program so that openBooks and logIn can drop it before showing a message.
std::unique_ptr<Program> Program::start(StartOptions options)
{
    std::unique_ptr<TfrmSplash> splash;
    if (options.showSplash) {
        splash = std::make_unique<TfrmSplash>();
        splash->showNow();
    }
    std::unique_ptr<Program> program(new Program(std::move(options)));
    program->m_splash = std::move(splash);
    // On failure the program and its splash are destroyed here and null is returned. No main
    // window is ever built.
    if (!program->openBooks() || !program->logIn())
        return nullptr;
    program->createMainWindow();
    program->createSharedWindows();
    program->provideWindows();
    // Commands are updated only after every provider has been registered. The splash stays up
    // until then.
    program->m_mainWindow->updateCommands();
    program->m_splash.reset();
    return program;
}

// True only for an installed program whose data argument leaves the default data directory in use.
bool Program::startsOnItsOwnBooks(const QString& dataArgument) const
{
    return store::programPlaces(m_options.programDirectory).installed &&
           store::dataDirectoryIsDefault(m_options.programDirectory, dataArgument);
}

bool Program::openBooks()
{
    const QStringList& args = m_options.arguments;
    // Missing arguments reach initialProgramState as empty strings from value().
    m_state = initialProgramState(m_options.programDirectory, args.value(0), args.value(1));
    // An import killed part-way is finished first: it may set the security switch.
    const std::optional<QString> importTold =
        maintenance::finishInterruptedImport(m_state.dataDirectory);
    // Unless an import was finished here, the security state stays as initialProgramState read it.
    if (importTold) {
        const security::SecuritySetting security =
            security::readSecuritySetting(m_state.dataDirectory);
        m_state.securityOn = security.on;
        m_state.securityProblem = security.problem;
    }
    if (!m_state.securityProblem.isEmpty()) {
        // A damaged Users.ini must not let everyone in without a login.
        m_splash.reset();
        m_messages->error(m_state.securityProblem);
        return false;
    }
    try {
        QDir().mkpath(m_state.privateDirectory);
        const QString path = store::databasePathIn(m_state.dataDirectory);
        // Only an installed program started on its default data directory makes books of its
        // own, empty ones that the getting-started wizard then fills: from the desktop's menu
        // nobody runs tamsel-cli init first. A data directory that was named must exist.
        if (!QFileInfo::exists(path) && startsOnItsOwnBooks(args.value(0))) {
            // If the books cannot be created, the problem is shown without the splash and start-up
            // stops.
            maintenance::NewBooks made;
            if (const auto problem =
                    maintenance::createBooks(m_state.dataDirectory, false, m_options.today, made)) {
                m_splash.reset();
                m_messages->error(problem->message);
                return false;
            }
        }
        // A missing file, or a directory at that path, becomes a store error, which the catch
        // below reports as the data directory being unavailable.
        if (!QFileInfo(path).isFile())
            throw store::StoreError(store::StoreError::Kind::NotADatabase, path);
        m_db = store::Database::open(path);
        m_locks = std::make_unique<store::TableLocks>(*m_db);
        // Company is kept open for the whole session. If it cannot be opened, start-up ends with
        // the same "not available" message.
        if (!m_locks->tryOpen(QStringLiteral("Company")))
            throw store::StoreError(store::StoreError::Kind::Busy, QString());
        // A pack or an import elsewhere may have put new books in place of the file just
        // opened; with Company open nobody can replace them any more.
        m_db->reopenIfReplaced();
        // The main window does not exist yet, so this only stores the company name and whether a
        // company exists.
        reloadCompany();
    } catch (const store::StoreError&) {
        m_splash.reset(); // the message must not sit behind it
        m_messages->error(u"Database: '" + QDir::toNativeSeparators(m_state.dataDirectory) +
                          u"' is not available.");
        return false;
    }
    // The import's message is shown only once the books are open, and only when an import was
    // finished.
    if (importTold) {
        m_splash.reset();
        m_messages->information(*importTold);
    }
    return true;
}

// Returns true without a prompt when no login is needed. Otherwise it asks again until a login is
// accepted or the prompt is cancelled.
bool Program::logIn()
{
    try {
        if (!security::loginRequired(*m_db, m_state.securityOn))
            return true;
    } catch (const store::StoreError&) {
        // Security is on but the users cannot be read: nobody is let in unchecked.
        m_splash.reset();
        m_messages->error(u"Database: '" + QDir::toNativeSeparators(m_state.dataDirectory) +
                          u"' is not available.");
        return false;
    }
    m_splash.reset(); // the login dialog comes to the front alone
    QString proposed = m_options.proposedUserName;
    for (;;) {
        const std::optional<LoginEntry> entry = m_options.askLogin(m_state.dataDirectory, proposed);
        if (!entry)
            return false;
        const std::optional<core::Problem> refusal =
            security::checkLogin(*m_db, entry->userName, entry->password);
        if (!refusal) {
            m_state.currentUserName = entry->userName;
            return true;
        }
        m_messages->error(refusal->message, nullptr, security::messages::CaptionSuffix);
        // After a refusal the prompt reopens with the name just typed already filled in.
        proposed = entry->userName;
    }
}

void Program::createMainWindow()
{
    // A scale given in the options takes the place of the screen's.
    m_state.screenScale = m_options.screenScale.value_or(primaryScreenScale());
    m_state.printerIsA4 = reports::defaultPrinterIsA4();
    // Built in dependency order: access control, then the shell access that shows refusals, then
    // the company set-up check and the registry, both of which hold the shell access.
    m_accessControl = std::make_unique<security::AccessControl>(*m_db, m_state.securityOn,
                                                                m_state.currentUserName);
    m_access = std::make_unique<ShellAccess>(*m_accessControl, *m_messages);
    m_companySetUp = std::make_unique<CompanySetUpAccess>(*m_access);
    m_registry = std::make_unique<WindowRegistry>(*m_access);
    m_help = std::make_unique<HelpPages>(HelpPages::helpDirectoryOf(m_options.programDirectory),
                                         *m_options.urlOpener);
    ShutdownActions shutdown;
    shutdown.dataDirectory = m_state.dataDirectory;
    // At shutdown the backup goes into a "backup" folder inside the data directory. Leftovers it
    // removed are reported over the main window.
    shutdown.backup = [this] {
        const store::BackupSummary summary = store::backupDataDirectory(
            *m_db, m_state.dataDirectory,
            QDir(m_state.dataDirectory).filePath(QStringLiteral("backup")));
        if (!summary.removedLeftovers.isEmpty())
            m_messages->information(
                core::leftoversRemovedText(summary.removedLeftovers, QStringLiteral("a backup")),
                m_mainWindow.get());
    };
    m_mainWindow = std::make_unique<TfrmTamsel>(*m_registry, *m_help, *m_messages,
                                                viewOptionsOf(m_settings.read()),
                                                m_state.screenScale, std::move(shutdown));
    m_mainWindow->setCompanyName(m_companyName);
    // Each change to the view options is written to the settings at once by storeView.
    QObject::connect(m_mainWindow.get(), &TfrmTamsel::viewOptionsChanged, m_mainWindow.get(),
                     [this](const ViewOptions&) { storeView(); });
}

// After the main window, so that the data directory is known to them: the calendar pop-up and
// the shared lookups, and the context every window receives.
void Program::createSharedWindows()
{
    // The same system locale serves the lookups, the calendar and every window's context.
    const QLocale locale = QLocale::system();
    m_lookups = std::make_unique<dmLookUps>(*m_db, locale);
    m_calendar = std::make_unique<ui::TfrmCalendar>(locale);
    m_dialer = std::make_unique<TfrmDialer>(*m_messages, m_settings);
    // The context holds references to the database, messages, lookups and opener, and pointers to
    // the rest. Every window built from it relies on them.
    m_windowContext = std::make_unique<ui::WindowContext>(
        ui::WindowContext{*m_db, *m_messages, *m_lookups, *m_options.urlOpener, locale,
                          m_state.screenScale, m_access.get(), m_registry.get(), m_help.get(),
                          m_calendar.get(), &m_registry->documents(), m_dialer.get()});
}

// Registers one provider per window name; no window is created until the registry opens that name.
// listWindowProvider wraps a creator for a list window, while the other entries fill create,
// refresh, showAgain and positionOn themselves.
void Program::provideWindows()
{
    WindowProvider about;
    about.create = [this] {
        return new TfrmAbout(m_mainWindow.get());
    };
    m_registry->provide(QStringLiteral("frmAbout"), about);

    m_registry->provide(QStringLiteral("frmUsers"), listWindowProvider([this] {
                            return new security::TfrmUsers(*m_windowContext, *m_accessControl,
                                                           m_state.dataDirectory);
                        }));

    m_registry->provide(QStringLiteral("frmGLAccounts"), listWindowProvider([this] {
                            return new gl::TfrmGLAccounts(*m_windowContext, m_state.printerIsA4);
                        }));
    m_registry->provide(QStringLiteral("frmJVs"), listWindowProvider([this] {
                            return new gl::TfrmJVs(*m_windowContext, m_state.printerIsA4);
                        }));

    m_registry->provide(QStringLiteral("frmCurrencies"), listWindowProvider([this] {
                            return new reference::TfrmCurrencies(*m_windowContext,
                                                                 m_state.printerIsA4);
                        }));
    m_registry->provide(QStringLiteral("frmTaxes"), listWindowProvider([this] {
                            return new reference::TfrmTaxes(*m_windowContext, m_state.printerIsA4);
                        }));
    m_registry->provide(QStringLiteral("frmBanks"), listWindowProvider([this] {
                            return new reference::TfrmBanks(*m_windowContext, m_state.printerIsA4);
                        }));
    WindowProvider apReports;
    // The window is deleted when closed, so the company row is read again each time one is
    // created. With no row, a default Company is passed.
    apReports.create = [this] {
        auto* window = new ap::TfrmAPReports(
            *m_windowContext, company::readCompany(*m_db).value_or(company::Company{}),
            m_state.printerIsA4);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    };
    m_registry->provide(QStringLiteral("frmAPReports"), apReports);
    WindowProvider bankBook;
    bankBook.create = [this] {
        return new reference::TfrmBankBook(*m_windowContext);
    };
    // Showing the bank book again does the same as a refresh.
    bankBook.refresh = [](QWidget* window) {
        static_cast<reference::TfrmBankBook*>(window)->refresh();
    };
    bankBook.showAgain = bankBook.refresh;
    // Given a bank id, the book switches to that bank; without one it only refreshes.
    bankBook.positionOn = [](QWidget* window, std::optional<qint64> bankID) {
        auto* book = static_cast<reference::TfrmBankBook*>(window);
        if (bankID)
            book->setBank(bankID);
        else
            book->refresh();
    };
    m_registry->provide(QStringLiteral("frmBankBook"), bankBook);
    WindowProvider reconciliation;
    reconciliation.create = [this] {
        auto* window = new bank::TfrmBankReconciliation(
            *m_windowContext, {company::readCompany(*m_db).value_or(company::Company{}),
                               m_state.currentUserName, m_options.today, m_state.printerIsA4});
        // The bank book's bank: the first in the company's currency, else the first by name.
        std::optional<int> bankID = reference::defaultBankBookBank(*m_db);
        // With no bank at all, setBank is never called and the window opens with no bank.
        if (!bankID) {
            if (const std::optional<bank::BankAccount> first = bank::firstBank(*m_db))
                bankID = first->bankID;
        }
        if (bankID)
            window->setBank(*bankID);
        return window;
    };
    reconciliation.refresh = [](QWidget* window) {
        static_cast<bank::TfrmBankReconciliation*>(window)->refresh();
    };
    reconciliation.showAgain = reconciliation.refresh;
    reconciliation.positionOn = [](QWidget* window, std::optional<qint64> bankID) {
        auto* shown = static_cast<bank::TfrmBankReconciliation*>(window);
        if (bankID)
            shown->setBank(bankID);
        else
            shown->refresh();
    };
    m_registry->provide(QStringLiteral("frmBankReconciliation"), reconciliation);
    m_registry->provide(QStringLiteral("frmAPCheques"), listWindowProvider([this] {
                            return new ap::TfrmAPCheques(*m_windowContext, m_state.printerIsA4);
                        }));
    m_registry->provide(QStringLiteral("frmAPInvoices"), listWindowProvider([this] {
                            return new ap::TfrmAPInvoices(*m_windowContext, m_state.printerIsA4);
                        }));
    m_registry->provide(
        QStringLiteral("frmVendors"), listWindowProvider([this] {
            auto* vendors = new ap::TfrmVendors(*m_windowContext, m_state.printerIsA4);
            // The vendor list's Invoices and Cheques commands call back into the program, which
            // opens the other list filtered to that vendor.
            vendors->setInvoicesOpener([this](qint64 vendorID) { showVendorsInvoices(vendorID); });
            vendors->setChequesOpener([this](qint64 vendorID) { showVendorsCheques(vendorID); });
            return vendors;
        }));

    // Accounts receivable
    m_registry->provide(QStringLiteral("frmCustomers"), listWindowProvider([this] {
                            auto* customers =
                                new ar::TfrmCustomers(*m_windowContext, m_state.printerIsA4);
                            customers->setInvoicesOpener(
                                [this](qint64 customerID) { showCustomersInvoices(customerID); });
                            customers->setPaymentsOpener(
                                [this](qint64 customerID) { showCustomersPayments(customerID); });
                            return customers;
                        }));
    m_registry->provide(
        QStringLiteral("frmARInvoices"), listWindowProvider([this] {
            auto* invoices = new ar::TfrmARInvoices(*m_windowContext, m_state.printerIsA4);
            // The invoice list asks the program whether a time sheet is open, because the time
            // sheet window is reached only through the registry.
            invoices->setTimeSheetWindowOpen([this] { return isTimeSheetWindowOpen(); });
            return invoices;
        }));
    m_registry->provide(QStringLiteral("frmARPayments"), listWindowProvider([this] {
                            return new ar::TfrmARPayments(*m_windowContext, m_state.printerIsA4);
                        }));
    WindowProvider arReports;
    arReports.create = [this] {
        auto* window = new ar::TfrmARReports(
            *m_windowContext, company::readCompany(*m_db).value_or(company::Company{}),
            m_state.printerIsA4);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    };
    m_registry->provide(QStringLiteral("frmARReports"), arReports);
    // Customer types, salesmen, item types and items
    m_registry->provide(QStringLiteral("frmCusTypes"), listWindowProvider([this] {
                            return new reference::TfrmCusTypes(*m_windowContext,
                                                               m_state.printerIsA4);
                        }));
    m_registry->provide(QStringLiteral("frmSalesmen"), listWindowProvider([this] {
                            return new reference::TfrmSalesmen(*m_windowContext,
                                                               m_state.printerIsA4);
                        }));
    m_registry->provide(QStringLiteral("frmItemTypes"), listWindowProvider([this] {
                            return new reference::TfrmItemTypes(*m_windowContext,
                                                                m_state.printerIsA4);
                        }));
    m_registry->provide(QStringLiteral("frmItems"), listWindowProvider([this] {
                            return new reference::TfrmItems(*m_windowContext, m_state.printerIsA4);
                        }));

    // Employees, task types and jobs
    m_registry->provide(QStringLiteral("frmEmployees"), listWindowProvider([this] {
                            return new timebilling::TfrmEmployees(*m_windowContext,
                                                                  m_state.printerIsA4);
                        }));
    m_registry->provide(QStringLiteral("frmTaskTypes"), listWindowProvider([this] {
                            return new timebilling::TfrmTaskTypes(*m_windowContext,
                                                                  m_state.printerIsA4);
                        }));
    m_registry->provide(
        QStringLiteral("frmJobs"), listWindowProvider([this] {
            auto* jobs = new timebilling::TfrmJobs(*m_windowContext, m_state.printerIsA4);
            // The rich-text print setting is read once, when the jobs window is created.
            jobs->setFormattedNotes(m_settings.read().printRichText);
            jobs->setTimeSheetsOpener([this](qint64 jobID) { showJobsTimeSheets(jobID); });
            return jobs;
        }));
    // Time sheets and the time reports
    m_registry->provide(QStringLiteral("frmTimeSheets"), listWindowProvider([this] {
                            return new timebilling::TfrmTimeSheets(*m_windowContext,
                                                                   m_state.printerIsA4);
                        }));
    WindowProvider timeReports;
    timeReports.create = [this] {
        auto* window = new timebilling::TfrmTimeReports(*m_windowContext, m_state.printerIsA4);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    };
    m_registry->provide(QStringLiteral("frmTimeReports"), timeReports);

    WindowProvider company;
    company.create = [this] {
        auto* window = new company::TfrmCompany(*m_windowContext, company::readCompany(*m_db),
                                                m_options.today);
        // Each save of the company reads it again, so the main window shows the new name.
        QObject::connect(window, &ui::RecordWindow::saved, m_mainWindow.get(),
                         [this](qint64) { reloadCompany(); });
        // The year-end dialog runs modally over the parent it is given, and its result goes back
        // to the company window.
        window->setYearEndRunner([this](QWidget* parent) {
            gl::TfrmYearEnd dialog(*m_windowContext, parent);
            return gl::TfrmYearEnd::execDialog(dialog);
        });
        return window;
    };
    m_registry->provide(QStringLiteral("frmCompany"), company);

    // The GL reports wizard
    WindowProvider glReports;
    glReports.create = [this] {
        auto* dialog = new gl::TfrmGLReports(*m_windowContext, m_state.printerIsA4);
        // New opens the statement window beside the dialog; Edit opens it modal.
        dialog->setStatementOpener([this, dialog](std::optional<qint64> stmtID) {
            auto* window = new gl::TfrmFinancialStmt(*m_windowContext, stmtID, dialog);
            // After a save the dialog reads its statements again, given the saved statement's id.
            QObject::connect(window, &gl::TfrmFinancialStmt::saved, dialog,
                             [dialog](qint64 saved) { dialog->readStatements(saved); });
            if (stmtID)
                window->setWindowModality(Qt::ApplicationModal);
            window->show();
        });
        return dialog;
    };
    m_registry->provide(QStringLiteral("frmGLReports"), glReports);

    WindowProvider summaryWindow;
    summaryWindow.create = [this] {
        // The summary gets a way to test any right against the current user.
        auto* window = new summary::TfrmSummary(*m_windowContext, [this](const QString& right) {
            return m_accessControl->allows(right);
        });
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    };
    m_registry->provide(QStringLiteral("frmSummary"), summaryWindow);

    WindowProvider pack;
    pack.create = [this] {
        auto* dialog = new TfrmPack(*m_messages, {}, m_mainWindow.get());
        // The dialog's run goes through packBooks, which checks for other users and open windows
        // before packing.
        dialog->setRun([this, dialog](const TfrmPack::Progress& progress) {
            return packBooks(dialog, progress);
        });
        return dialog;
    };
    m_registry->provide(QStringLiteral("frmPack"), pack);

    // Import from a previous version: it replaces the users too, so it takes the Security right
    // besides its own.
    WindowProvider importer;
    importer.create = [this]() -> QWidget* {
        // When access is refused, no dialog is made and the registry gets null.
        if (!m_access->CheckAccess(QStringLiteral("Security"), QStringLiteral("Security")))
            return nullptr;
        const QString source =
            store::importSourceDirectory(m_options.programDirectory, m_state.dataDirectory);
        auto* dialog = new TfrmImport(*m_messages, source, {}, m_mainWindow.get());
        dialog->setRun([this, dialog](const maintenance::ImportObserver& observer,
                                      maintenance::ImportSummary& summary) {
            return importBooks(dialog, observer, summary);
        });
        return dialog;
    };
    m_registry->provide(QStringLiteral("frmImport"), importer);
    provideLedgerWindows();
}

// Every other window must be closed first, as for pack; the hidden ones are freed, since their
// rows are about to be replaced.
std::optional<core::Problem> Program::importBooks(QWidget* dialog,
                                                  const maintenance::ImportObserver& observer,
                                                  maintenance::ImportSummary& summary)
{
    // Refused before anything is touched.
    if (anotherWindowIsOpen(dialog))
        return core::Problem{maintenance::messages::AllFormsMustBeClosed, QString()};
    m_registry->freeHiddenWindows({});
    const QString source =
        store::importSourceDirectory(m_options.programDirectory, m_state.dataDirectory);
    const std::optional<core::Problem> problem = maintenance::importBooks(
        *m_db, *m_locks, {source, m_state.dataDirectory}, observer, nullptr, &summary);
    // These run even when the import reports a problem, since they follow it without a check.
    m_lookups->invalidateAll();
    reloadCompany();
    // The security switch is read from disk again and handed to access control, because the import
    // may have changed it.
    m_state.securityOn = security::readSecurityOn(m_state.dataDirectory);
    m_accessControl->setSecurityOn(m_state.securityOn);
    return problem;
}

// Pack and import run alone: any window the shell opened, or any record window, still on the
// screen besides the main window and the running dialog stops them.
bool Program::anotherWindowIsOpen(const QWidget* dialog) const
{
    // Only visible windows count; a hidden one does not stop pack or import.
    const std::vector<QWidget*> open = m_registry->visibleWindows();
    return std::any_of(open.begin(), open.end(), [this, dialog](const QWidget* window) {
        return window != m_mainWindow.get() && window != dialog;
    });
}

void Program::provideLedgerWindows()
{
    // Totals and budgets are positioned on an account: their rows are accounts and years.
    const auto onAccount = [](QWidget* window, std::optional<qint64> glAccountID) {
        // Totals and budget are both treated as LedgerYearsList, so one lambda serves both.
        auto* list = static_cast<gl::LedgerYearsList*>(window);
        if (glAccountID)
            list->positionOnAccount(*glAccountID);
        else
            list->showAgain();
    };
    WindowProvider balances = listWindowProvider(
        [this] { return new gl::TfrmGLBalances(*m_windowContext, m_state.printerIsA4); });
    balances.positionOn = onAccount;
    m_registry->provide(QStringLiteral("frmGLBalances"), balances);
    WindowProvider budget = listWindowProvider(
        [this] { return new gl::TfrmGLBudget(*m_windowContext, m_state.printerIsA4); });
    budget.positionOn = onAccount;
    m_registry->provide(QStringLiteral("frmGLBudget"), budget);

    WindowProvider history = listWindowProvider([this] {
        auto* window = new gl::TfrmGLHistory(*m_windowContext, m_state.printerIsA4);
        // Source kind -> the list whose record window shows it.
        const std::pair<gl::SourceKind, const char*> targets[] = {
            {gl::SourceKind::APInvoice, "frmAPInvoices"},
            {gl::SourceKind::APCheque, "frmAPCheques"},
            {gl::SourceKind::ARInvoice, "frmARInvoices"},
            {gl::SourceKind::ARPayment, "frmARPayments"},
            {gl::SourceKind::Voucher, "frmJVs"},
        };
        for (const auto& [kind, listId] : targets) {
            const QString list = QString::fromLatin1(listId);
            // The list name is captured by value, since the loop's QString ends with each pass.
            window->setSourceOpener(kind, [this, list](qint64 key) { openRecordOf(list, key); });
        }
        return window;
    });
    // From the account and totals lists: the history of that account alone.
    history.positionOn = [](QWidget* window, std::optional<qint64> glAccountID) {
        auto* list = static_cast<gl::TfrmGLHistory*>(window);
        if (glAccountID)
            list->showAccount(*glAccountID);
        else
            list->showAgain();
    };
    m_registry->provide(QStringLiteral("frmGLHistory"), history);
}

void Program::openRecordOf(const QString& listId, qint64 key)
{
    // The list is opened on that row first. Its record window is opened only if the instance is a
    // ListWindow.
    m_registry->openListOnRow(listId, key);
    if (auto* list = qobject_cast<ui::ListWindow*>(m_registry->instance(listId)))
        list->openRecord(key);
}

std::optional<core::Problem> Program::packBooks(QWidget* dialog,
                                                const std::function<void(int, int)>& progress)
{
    // Nobody else: a quick look first, so that another workstation is told before the windows.
    const QString company = QStringLiteral("Company");
    // The shared hold is dropped to test for an exclusive one, then taken again whatever the
    // result, so Company stays open for this session.
    m_locks->close(company);
    const bool alone = m_locks->tryOpenExclusive(company);
    m_locks->close(company);
    m_locks->tryOpen(company);
    // Another workstation makes pack refuse before the open windows are checked.
    if (!alone)
        return core::Problem{maintenance::messages::PackInUse, QString()};
    if (anotherWindowIsOpen(dialog))
        return core::Problem{maintenance::messages::AllFormsMustBeClosed, QString()};
    m_registry->freeHiddenWindows({QStringLiteral("frmUsers"), QStringLiteral("frmAPReports"),
                                   QStringLiteral("frmARReports"),
                                   QStringLiteral("frmTimeReports")});
    const std::optional<core::Problem> problem =
        maintenance::packBooks(*m_db, *m_locks, nullptr, progress);
    // The lookups are invalidated whether or not pack succeeded.
    m_lookups->invalidateAll();
    return problem;
}

// A party's documents (a vendor's invoices, a customer's payments, a job's time sheets ...): the
// list opened as its command opens it, then narrowed to the party by `narrow`.
template <class List, class Narrow>
void Program::openListFilteredTo(const QString& listId, Narrow narrow)
{
    // The list opens as its command would, with no row. If the instance is missing or of another
    // type, nothing is narrowed.
    m_registry->openListOnRow(listId, std::nullopt);
    if (auto* list = qobject_cast<List*>(m_registry->instance(listId)))
        narrow(*list);
}

// A vendor's Invoices command: the invoice list, filtered to that vendor.
void Program::showVendorsInvoices(qint64 vendorID)
{
    openListFilteredTo<ap::TfrmAPInvoices>(
        QStringLiteral("frmAPInvoices"), [vendorID](ap::TfrmAPInvoices& invoices) {
            // Only the vendor is set. The filter's other choices stay as they were, unlike the
            // customer invoices, which are reset first.
            invoices.invoicesFilter()->vendor()->setCurrentId(vendorID);
            invoices.setFilterOn(true);
        });
}

// Invoicing from time refuses to run while a time sheet is open in its window.
bool Program::isTimeSheetWindowOpen() const
{
    const auto* sheets = qobject_cast<timebilling::TfrmTimeSheets*>(
        m_registry->instance(QStringLiteral("frmTimeSheets")));
    // False while the time sheet window has never been created.
    return sheets != nullptr && sheets->hasOpenSheet();
}

// A job's Time Sheet(s) command: the time sheet list, filtered to that job.
void Program::showJobsTimeSheets(qint64 jobID)
{
    openListFilteredTo<timebilling::TfrmTimeSheets>(
        QStringLiteral("frmTimeSheets"),
        [jobID](timebilling::TfrmTimeSheets& sheets) { sheets.showJobSheets(jobID); });
}

// A customer's Invoices command: the invoice list, filtered to that customer.
void Program::showCustomersInvoices(qint64 customerID)
{
    openListFilteredTo<ar::TfrmARInvoices>(
        QStringLiteral("frmARInvoices"), [customerID](ar::TfrmARInvoices& invoices) {
            // The reset clears earlier choices, so only the customer narrows the list.
            invoices.invoicesFilter()->reset();
            invoices.invoicesFilter()->customer()->setCurrentId(customerID);
            invoices.setFilterOn(true);
        });
}

// A customer's Payments command: the payment list, limited to that customer.
void Program::showCustomersPayments(qint64 customerID)
{
    openListFilteredTo<ar::TfrmARPayments>(
        QStringLiteral("frmARPayments"),
        [customerID](ar::TfrmARPayments& payments) { payments.setPartyFilter(customerID); });
}

// A vendor's Cheques command: the cheque list, filtered to that vendor.
void Program::showVendorsCheques(qint64 vendorID)
{
    openListFilteredTo<ap::TfrmAPCheques>(QStringLiteral("frmAPCheques"),
                                          [vendorID](ap::TfrmAPCheques& cheques) {
                                              // As with the vendor's invoices, the other filter
                                              // choices are kept.
                                              cheques.filter()->vendor()->setCurrentId(vendorID);
                                              cheques.setFilterOn(true);
                                          });
}

void Program::storeView()
{
    // Only the settings that differ from what is stored are written.
    const ViewOptions& view = m_mainWindow->viewOptions();
    const ProgramSettingsValues stored = m_settings.read();
    if (stored.viewToolbar != view.toolbar)
        m_settings.writeViewToolbar(view.toolbar);
    if (stored.viewCompanyName != view.companyName)
        m_settings.writeViewCompanyName(view.companyName);
    if (stored.viewConfirmExit != view.confirmExit)
        m_settings.writeViewConfirmExit(view.confirmExit);
    if (stored.viewSummaryAtStart != view.summaryAtStart)
        m_settings.writeViewSummaryAtStart(view.summaryAtStart);
    if (stored.system != view.system)
        m_settings.writeSystem(view.system);
}

void Program::reloadCompany()
{
    // With no company row the name is empty and m_hasCompany is false, which is what leads
    // showWelcomeAndGettingStarted to the wizard.
    const std::optional<company::Company> row = company::readCompany(*m_db);
    m_hasCompany = row.has_value();
    m_companyName = row ? row->companyName : QString();
    // Before the main window exists, only the members are set.
    if (m_mainWindow)
        m_mainWindow->setCompanyName(m_companyName);
}

// Three steps in order: the welcome for a sample company, then the wizard when there is no
// company, then the summary if the view options ask for it.
void Program::showWelcomeAndGettingStarted()
{
    if (m_hasCompany && maintenance::isSampleCompany(m_companyName)) {
        TfrmWelcome welcome(m_companySetUp->offered(), m_mainWindow.get());
        welcome.exec();
        if (welcome.deleteSampleChosen())
            deleteSampleData();
    }
    // After a successful sample deletion m_hasCompany is false, so the wizard follows in this same
    // call. CheckAccess shows the refusal when the right is missing.
    if (!m_hasCompany && m_companySetUp->CheckAccess()) {
        TfrmGettingStarted wizard(*m_db, *m_messages, m_options.today, m_mainWindow.get());
        wizard.exec();
        reloadCompany();
    }
    // The summary needs a company, so it does not open after a wizard that left none.
    if (m_hasCompany && m_mainWindow->viewOptions().summaryAtStart)
        m_registry->open(QStringLiteral("frmSummary"));
}

void Program::deleteSampleData()
{
    if (!m_companySetUp->CheckAccess())
        return;
    std::optional<core::Problem> problem;
    try {
        // The busy cursor lasts only for the deletion; its destructor runs even when a store error
        // is thrown.
        ui::BusyCursor busy;
        problem = maintenance::deleteSampleData(*m_db, *m_locks);
    } catch (const store::StoreError& e) {
        // A store error becomes a problem and is reported like one the deletion returned.
        problem = core::Problem{e.message(), QString()};
    }
    // Also after a failure: the deletion rolled back, so the sample is still there and no
    // wizard follows.
    reloadCompany();
    if (problem)
        m_messages->error(problem->message, m_mainWindow.get());
}

} // namespace app
