#pragma once
// One run of the program: start-up in its order (settings, data directory, the Company table,
// Users.ini, the login, the main window and its sizing, the printer check), the windows opened on
// show (welcome, getting started), and what closing does. Tests start several side by side.

#include "ProgramSettings.h"
#include "ProgramState.h"

#include "Problem.h"

#include <QDate>
#include <QStringList>

class QWidget;

#include <functional>
#include <memory>
#include <optional>

namespace maintenance {
struct ImportObserver;
struct ImportSummary;
} // namespace maintenance
namespace security {
class AccessControl;
}
namespace store {
class Database;
class TableLocks;
} // namespace store
class dmLookUps;
namespace ui {
class MessageResponder;
class Messages;
class TfrmCalendar;
class UrlOpener;
struct WindowContext;
} // namespace ui

namespace app {

class CompanySetUpAccess;
class HelpPages;
class ShellAccess;
class TfrmDialer;
class TfrmSplash;
class TfrmTamsel;
class WindowRegistry;

struct LoginEntry {
    QString userName;
    QString password;
};

struct StartOptions {
    QString programDirectory;
    QStringList arguments;                     // 1: data directory, 2: private directory
    std::optional<double> screenScale;         // default: the primary screen's dots per inch / 96
    ui::MessageResponder* responder = nullptr; // tests answer message boxes
    ui::UrlOpener* urlOpener = nullptr;        // tests record addresses
    // Asks for a user name and password; nothing when the user cancels. Default: the dialog.
    std::function<std::optional<LoginEntry>(const QString& dataDirectory,
                                            const QString& proposedUserName)>
        askLogin;
    QString proposedUserName; // default: the login name of the person running the program
    bool showSplash = true;
    QDate today; // default: today
};

class Program {
public:
    // Nothing when the program must end: the books are not available (the message was shown)
    // or the login was cancelled.
    static std::unique_ptr<Program> start(StartOptions options);
    ~Program();

    const ProgramState& state() const { return m_state; }
    TfrmTamsel& mainWindow() { return *m_mainWindow; }
    WindowRegistry& registry() { return *m_registry; }
    // What every window receives: the books, messages, lookups and the shell's services.
    const ui::WindowContext& windowContext() const { return *m_windowContext; }
    store::Database& database() { return *m_db; }

    // After the main window is shown: the welcome window for the sample company, then the
    // getting-started wizard while there is no company, then the summary when the user chose to
    // see it at start.
    void showWelcomeAndGettingStarted();
    // The welcome window's "Delete sample company and set up my own": refused, with nothing
    // deleted, to a user who may not set up the company.
    void deleteSampleData();
    // Reads the company row again: the name panel and the welcome/wizard decisions use it.
    void reloadCompany();

    // Time sheets and the time reports
    // Whether a time sheet is open in its window: invoicing from time waits until it is closed.
    bool isTimeSheetWindowOpen() const;
    // The time sheet list on one job's sheets (the jobs list's Time Sheet(s)).
    void showJobsTimeSheets(qint64 jobID);

    // Pack/Repair's run, started from its dialog: refused while another workstation has the
    // books or a window other than the main window and the dialog is showing; hidden windows
    // are let go first (the users list and the report dialogs stay); afterwards every lookup is
    // read afresh, whatever the outcome.
    std::optional<core::Problem> packBooks(QWidget* dialog,
                                           const std::function<void(int, int)>& progress);
    // The import window's run: nobody else, no other window open, then the previous version's
    // books from DataOld; afterwards the lookups, the company and the security switch reread.
    std::optional<core::Problem> importBooks(QWidget* dialog,
                                             const maintenance::ImportObserver& observer,
                                             maintenance::ImportSummary& summary);

private:
    explicit Program(StartOptions options);
    bool openBooks();
    // An installed program on its default data directory: it makes the books when there are none.
    bool startsOnItsOwnBooks(const QString& dataArgument) const;
    bool logIn();
    void createMainWindow();
    void createSharedWindows();
    void provideWindows();
    // Whether a window other than the main window and `dialog` is on the screen.
    bool anotherWindowIsOpen(const QWidget* dialog) const;
    template <class List, class Narrow>
    void openListFilteredTo(const QString& listId, Narrow narrow);
    void showCustomersInvoices(qint64 customerID);
    void showCustomersPayments(qint64 customerID);
    void showVendorsInvoices(qint64 vendorID);
    void showVendorsCheques(qint64 vendorID);
    // GL totals, history and budgets
    void provideLedgerWindows();
    // A drill-down's target: the document's list, then its record window on the key.
    void openRecordOf(const QString& listId, qint64 key);
    void storeView();

    StartOptions m_options;
    std::unique_ptr<TfrmSplash> m_splash; // while the program comes up
    ProgramSettings m_settings;
    ProgramState m_state;
    QString m_companyName;
    bool m_hasCompany = false;
    std::unique_ptr<ui::Messages> m_messages;
    std::unique_ptr<ui::UrlOpener> m_ownUrlOpener;
    std::unique_ptr<store::Database> m_db;
    std::unique_ptr<store::TableLocks> m_locks;
    std::unique_ptr<security::AccessControl> m_accessControl;
    std::unique_ptr<ShellAccess> m_access;
    std::unique_ptr<CompanySetUpAccess> m_companySetUp;
    std::unique_ptr<WindowRegistry> m_registry;
    std::unique_ptr<HelpPages> m_help;
    std::unique_ptr<TfrmTamsel> m_mainWindow;
    std::unique_ptr<dmLookUps> m_lookups;
    std::unique_ptr<ui::TfrmCalendar> m_calendar;
    std::unique_ptr<TfrmDialer> m_dialer;
    std::unique_ptr<ui::WindowContext> m_windowContext;
};

} // namespace app
