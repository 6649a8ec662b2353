// The shell's own windows in a running program: the access check before a window opens, the
// users list with its switch and the user window, and "Your Company".

#include "Program.h"
#include "QtPrinters.h"

#include "ARInvoicePosting.h"
#include "ARInvoicePrinting.h"
#include "ARPaymentPosting.h"
#include "DataLocation.h"
#include "Database.h"
#include "KeyedTableModel.h"
#include "ListWindow.h"
#include "LookupComboBox.h"
#include "Passwords.h"
#include "Query.h"
#include "RecordWindow.h"
#include "SampleCompany.h"
#include "ScriptedResponder.h"
#include "TableLocks.h"
#include "TfrmBankBook.h"
#include "TfrmBankReconciliation.h"
#include "TfrmBanks.h"
#include "TfrmCompany.h"
#include "TfrmCustomers.h"
#include "TfrmJobs.h"
#include "TfrmPack.h"
#include "TfrmTamsel.h"
#include "TfrmUser.h"
#include "TfrmUsers.h"
#include "TfrmVendors.h"
#include "TfrmYearEnd.h"
#include "UrlOpener.h"
#include "UserRecords.h"
#include "UsersIni.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using ui::MessageButton;

namespace {

// Every URL the running program asks to open is dropped here, so a test never starts a browser or
// another outside handler.
class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

// A running program on the sample company, logged in as `user` when one is given.
struct Running {
    // Builds the sample company, dated 13 December 2026, in a fresh temporary data directory, then
    // starts the program on it. When a user name is given, that user is saved with password "pw"
    // and the given rights, and security is switched on before the start, so access checks apply
    // from the first window. With the default empty name no user is saved, and the users test
    // below finds security off.
    explicit Running(const QString& user = {}, const QSet<QString>& rights = {})
    {
        data = QDir(dir.path()).filePath("Data");
        QDir().mkpath(data);
        {
            auto db = store::Database::create(store::databasePathIn(data));
            // A false result means success here: the sample builder returns something only when it
            // fails.
            EXPECT_FALSE(maintenance::createSampleCompany(*db, QDate(2026, 12, 13)));
            if (!user.isEmpty()) {
                // Saved with the same password the login answer below gives, so the login at
                // start-up succeeds for this user.
                EXPECT_FALSE(security::saveUser(*db, {user, {}, rights}, "pw", std::nullopt));
                EXPECT_TRUE(security::writeSecurityOn(data, true));
            }
        }
        app::StartOptions options;
        options.programDirectory = dir.path();
        options.responder = &responder;
        options.urlOpener = &urls;
        options.showSplash = false;
        options.screenScale = 1.0;
        options.today = QDate(2026, 12, 13);
        // The user name is captured by value, and every login prompt gets the same name with "pw".
        // With no user given, the answer carries an empty name.
        options.askLogin = [user](const QString&, const QString&) {
            return std::optional<app::LoginEntry>({user, "pw"});
        };
        // Start can yield null, so every test asserts the program before using it.
        program = app::Program::start(options);
    }

    store::Database& db() { return program->database(); }
    // Reads the first column of the first row as an integer. It serves COUNT(*) queries and single
    // values such as the fiscal year, a key, or a computed period like 202701.
    qint64 count(const QString& sql)
    {
        store::Query query = db().query(sql);
        query.next();
        return query.integer(0);
    }

    // Members are destroyed in reverse order: the program goes first, while the responder and URL
    // opener it was handed still exist, and the temporary directory goes last, after the database
    // is released.
    QTemporaryDir dir;
    QString data;
    testsupport::ScriptedResponder responder;
    NoUrls urls;
    std::unique_ptr<app::Program> program;
};

// The newest top-level window of type T that is still a new record.
template <typename T> T* newRecordWindow()
{
    // Keeps the last matching window in the top-level list that is still a new record, or null
    // when none matches. An existing record's window is skipped, so a window being edited is never
    // picked up.
    T* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<T*>(widget); candidate && candidate->isNew())
            found = candidate;
    return found;
}

// With only the Vendors right, opening the Security window or Your Company must show a refusal and
// return no window.
TEST(ShellWindows, AUserWithoutTheRightGetsTheRefusalAndNoWindow)
{
    Running running("anna", {"Vendors"});
    ASSERT_NE(running.program, nullptr);
    // One OK answer is queued for the one refusal message the open should show.
    running.responder.expect({MessageButton::OK});
    EXPECT_EQ(running.program->registry().open("frmUsers"), nullptr);
    ASSERT_EQ(running.responder.shown().size(), 1);
    EXPECT_EQ(running.responder.shown().first().text, "anna is not allowed access to Security.");
    EXPECT_EQ(running.responder.shown().first().caption, "Tamsel Professional Security");
    // The refusal leaves no override cursor set, so the program is not left showing a busy cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Cleared so the texts compared next hold only the second refusal.
    running.responder.clear();
    running.responder.expect({MessageButton::OK});
    EXPECT_EQ(running.program->registry().open("frmCompany"), nullptr);
    EXPECT_EQ(running.responder.texts(),
              QStringList{"anna is not allowed access to Your Company."});
}

// With no user saved, the users list starts with security off and empty.
TEST(ShellWindows, TheUsersListSwitchesSecurityAndSavesAHashedUserWithAPage)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    auto* users = qobject_cast<security::TfrmUsers*>(running.program->registry().open("frmUsers"));
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->windowTitle(), "Security");
    EXPECT_FALSE(users->securityActiveBox()->isChecked());
    // The click writes the security flag into the data directory, where readSecurityOn finds it.
    users->securityActiveBox()->click();
    EXPECT_TRUE(security::readSecurityOn(running.data));

    // Edit on the empty list is New
    users->editRecord();
    // Edit found no row, so it opened a new-record window; no existing user's window is open to be
    // confused with it.
    auto* user = newRecordWindow<security::TfrmUser>();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->windowTitle(), "New User");
    user->findChild<QLineEdit*>("edtUserName")->setText("bob");
    user->findChild<QLineEdit*>("edtPassword")->setText("s3cret");
    EXPECT_EQ(user->findChild<QLineEdit*>("edtPassword")->echoMode(), QLineEdit::Password);
    // This button grants the whole AP group: the four rights compared after the save.
    user->findChild<QPushButton*>("btnAllAP")->click();
    // On success runOk saves the user and returns true, and the list gains a row.
    EXPECT_TRUE(user->runOk());

    const std::optional<security::User> saved = security::readUser(running.db(), "bob");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->rights, (QSet<QString>{"Vendors", "APInvoices", "APCheques", "APReports"}));
    // The stored value is not the typed password, yet verifyPassword accepts that password against
    // it.
    EXPECT_NE(saved->passwordHash, "s3cret");
    EXPECT_TRUE(security::verifyPassword(saved->passwordHash, "s3cret"));
    EXPECT_EQ(users->rowCount(), 1);

    // A second user of the same name is refused with its own message; the window stays open.
    users->newRecord();
    auto* second = newRecordWindow<security::TfrmUser>();
    ASSERT_NE(second, nullptr);
    second->findChild<QLineEdit*>("edtUserName")->setText("bob");
    // The duplicate name gets one message, answered OK, and runOk returns false.
    running.responder.expect({MessageButton::OK});
    EXPECT_FALSE(second->runOk());
    EXPECT_EQ(running.responder.texts(), QStringList{"User already exists"});
    EXPECT_TRUE(second->isVisible());
    // Cancel closes the refused window without saving, so only one user of that name exists.
    second->cancel();
}

// With security on, the users window will not leave nobody to manage the users: the last user
// with the Security right can neither lose it nor be deleted.
TEST(ShellWindows, TheUsersWindowKeepsSomebodyWhoMayManageTheUsers)
{
    // Two users are saved straight into the database: one holding the Security right and one
    // without it.
    Running running;
    ASSERT_NE(running.program, nullptr);
    ASSERT_FALSE(security::saveUser(running.db(), {"anna", {}, {"Security"}}, "pw", std::nullopt));
    ASSERT_FALSE(security::saveUser(running.db(), {"bob", {}, {"Vendors"}}, "pw", std::nullopt));
    auto* users = qobject_cast<security::TfrmUsers*>(running.program->registry().open("frmUsers"));
    ASSERT_NE(users, nullptr);
    // The list was opened after nothing but the saves, so it is refreshed to show the two users
    // before positioning on one.
    users->refresh();
    users->securityActiveBox()->click();
    ASSERT_TRUE(security::readSecurityOn(running.data));

    // keyOfUser is dereferenced: the user must exist, which the saves above ensure.
    ASSERT_TRUE(users->positionOn(*security::keyOfUser(running.db(), "anna")));
    users->editRecord();
    security::TfrmUser* anna = nullptr;
    // The edit opened an existing record, so the search looks for a window that is not new; the
    // shared helper only finds new ones.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<security::TfrmUser*>(widget);
            candidate && !candidate->isNew())
            anna = candidate;
    ASSERT_NE(anna, nullptr);
    // Unticks Security on the only user who holds it, while security is on.
    anna->rightBox("Security")->click();
    running.responder.expect({MessageButton::OK});
    EXPECT_FALSE(anna->runOk());
    EXPECT_EQ(running.responder.texts(),
              QStringList{"Unable to take Security from 'anna'...\rNo other user has the Security "
                          "right: nobody could then manage the users"});
    EXPECT_TRUE(anna->isVisible());
    // After the refusal, focus goes back to the box that caused it, so the user sees what to undo.
    EXPECT_EQ(anna->focusWidget(), anna->rightBox("Security"));
    anna->cancel();

    running.responder.clear();
    ASSERT_TRUE(users->positionOn(*security::keyOfUser(running.db(), "anna")));
    // Two answers: OK to the delete confirmation, then OK to the refusal that follows it.
    running.responder.expect({MessageButton::OK, MessageButton::OK});
    users->deleteRecord();
    EXPECT_EQ(
        running.responder.texts(),
        (QStringList{"Delete 'anna'?", "Unable to delete 'anna'...\rNo other user has the "
                                       "Security right: nobody could then manage the users"}));
    EXPECT_TRUE(security::readUser(running.db(), "anna"));

    // Switched off, the same delete goes through.
    users->securityActiveBox()->click();
    running.responder.clear();
    ASSERT_TRUE(users->positionOn(*security::keyOfUser(running.db(), "anna")));
    running.responder.expect({MessageButton::OK});
    users->deleteRecord();
    EXPECT_FALSE(security::readUser(running.db(), "anna"));
}

// The fiscal year is shown as two digits, "26" for 2026, and two-digit years typed in are stored
// as four.
TEST(ShellWindows, YourCompanyTakesTwoDigitYearsAndRefusesAFiscalYearChangeWithVouchers)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    auto* window =
        qobject_cast<company::TfrmCompany*>(running.program->registry().open("frmCompany"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->field("CompanyName")->text(), "Sample Data");
    EXPECT_EQ(window->field("FiscalYear")->text(), "26");

    window->field("CompanyName")->setText("Harbour Books");
    window->field("DefaultPeriodPP")->setText("3");
    // "27" is stored as 2027, as the row read back shows.
    window->field("DefaultPeriodYYYY")->setText("27");
    EXPECT_TRUE(window->runOk());
    store::Query row = running.db().query(
        "SELECT CompanyName, DefaultPeriodPP, DefaultPeriodYYYY, FiscalYear FROM Company");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text(0), "Harbour Books");
    EXPECT_EQ(row.integer(1), 3);
    EXPECT_EQ(row.integer(2), 2027);
    // The fiscal year stays 2026 because only the default period was edited.
    EXPECT_EQ(row.integer(3), 2026);
    // A save also refreshes the company name on the main window's panel.
    EXPECT_EQ(running.program->mainWindow().findChild<QLabel*>("pnlCompanyName")->text(),
              "Harbour Books");

    // The sample company holds vouchers: its fiscal year may not be changed by hand.
    ASSERT_GT(running.count("SELECT COUNT(*) FROM JV"), 0);
    // Opened again after runOk, with the saved row, to test the fiscal year field on its own.
    window = qobject_cast<company::TfrmCompany*>(running.program->registry().open("frmCompany"));
    ASSERT_NE(window, nullptr);
    window->show();
    QLineEdit* fiscalYear = window->field("FiscalYear");
    fiscalYear->setText("27");
    running.responder.expect({MessageButton::OK});
    // Emitting the signal runs the field's check without moving focus. The refusal puts the old
    // value "26" back.
    emit fiscalYear->editingFinished();
    EXPECT_EQ(running.responder.texts(),
              QStringList{"Fiscal Year cannot be changed...\rJournal Voucher(s) exist.\rPress "
                          "Esc to undo"});
    EXPECT_EQ(fiscalYear->text(), "26");
    window->cancel();
}

// Clicks OK of the year-end dialog once it is up (it runs modal).
void clickYearEndOkWhenShown()
{
    // Queued with a zero delay so it runs from the modal dialog's own event loop, once the dialog
    // is up. It must be queued before the click that opens the dialog, because that click does not
    // return until the dialog closes. If the modal widget is not the year-end dialog, it does
    // nothing.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<gl::TfrmYearEnd*>(QApplication::activeModalWidget()))
            dialog->okButton()->click();
    });
}

// The year end is tried three times: refused for unposted vouchers, then run, then refused for
// unsaved edits to the company.
TEST(ShellWindows, YearEndFromYourCompanyRefusesThenCarriesAndClosesTheYear)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    auto* window =
        qobject_cast<company::TfrmCompany*>(running.program->registry().open("frmCompany"));
    ASSERT_NE(window, nullptr);
    window->show();
    // The year-end button is enabled on the sample company before anything is posted.
    ASSERT_TRUE(window->yearEndButton()->isEnabled());

    // The sample's vouchers of 2026 wait to be posted.
    running.responder.expect({MessageButton::OK});
    clickYearEndOkWhenShown();
    window->yearEndButton()->click();
    EXPECT_EQ(running.responder.texts(),
              QStringList{"Unable to run year-end...\rUnposted JVs exist for year to be closed"});
    // The refused run wrote no GL rows for the next year.
    EXPECT_EQ(running.count("SELECT COUNT(*) FROM GLActual WHERE GLYear = 2027"), 0);

    // The AR invoices are printed and go through their posting run (the sample posted its two
    // printed ones), the sample's unposted AR payment through its own, and their vouchers are
    // then taken as posted.
    {
        // Answers Cancel to any busy database instead of waiting, so a locked table cannot hang
        // the test.
        struct NobodyWaits : store::BusyHandler {
            store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
        } busy;
        ar::ARInvoicePrintSteps steps;
        // Printing is replaced by a step that reports success without producing anything, so the
        // invoices get marked as printed.
        steps.print = [](const std::vector<ar::InvoiceToPrint>&) {
            return true;
        };
        // The two unprinted item invoices and the two the sample made from its time sheets; the
        // two printed ones the sample posted itself.
        ASSERT_EQ(ar::printARInvoices(running.db(), busy, false, std::nullopt, steps).marked, 4);
        // The four invoices just marked printed are the ones posted; the printed ones the sample
        // had already posted are not counted again.
        ASSERT_EQ(ar::postARInvoices(running.db(), busy, nullptr, false).posted, 4);
        ASSERT_EQ(ar::postARPayments(running.db(), busy, nullptr, false).posted, 1);
    }
    // Everything left is taken as posted, so no unposted-voucher check can refuse the year end.
    running.db().execute(
        "UPDATE JV SET Posted = 1; UPDATE APInv SET Posted = 1; UPDATE APCheq SET Posted = 1");
    running.responder.clear();
    // Yes answers the "Permanently close" question.
    running.responder.expect({MessageButton::Yes});
    clickYearEndOkWhenShown();
    window->yearEndButton()->click();
    EXPECT_EQ(running.responder.texts(),
              QStringList{"Year End: Permanently close 2026?\r\rGL balances have been carried "
                          "forward, etc. so you can now print financial statements for 2027.  You "
                          "can leave 2026 open if there will be more transactions."});
    // Nothing was ever posted into 2026, so nothing is carried; the year is closed at once.
    EXPECT_EQ(running.count("SELECT COUNT(*) FROM GLActual WHERE GLYear = 2027"), 0);
    EXPECT_EQ(running.count("SELECT FiscalYear FROM Company"), 2027);
    // The two columns are combined into one number: 2027 * 100 + 1 = 202701, so the period starts
    // in year 2027 and ends at period 1.
    EXPECT_EQ(running.count("SELECT WPeriodFromYYYY * 100 + EPeriodToPP FROM Company"), 202701);
    EXPECT_EQ(window->field("FiscalYear")->text(), "27");

    // Unsaved changes stand in the way: the year end reads the stored row.
    window->field("CompanyName")->setText("Harbour Books");
    // Marks the window as holding unsaved edits. The year end reads the stored row, so it refuses
    // until they are saved or cancelled.
    window->markChanged();
    running.responder.clear();
    running.responder.expect({MessageButton::OK});
    window->yearEndButton()->click();
    EXPECT_EQ(running.responder.texts(),
              QStringList{"Unable to run year-end...\rSave or cancel the changes to Your Company "
                          "first"});
    // The refused run leaves the fiscal year at 2027.
    EXPECT_EQ(running.count("SELECT FiscalYear FROM Company"), 2027);
    window->cancel();
}

} // namespace

namespace {

// packBooks returns a problem when it refuses; no value means it ran.
TEST(ShellWindows, PackNeedsEveryOtherWindowClosedAndNobodyElseInTheBooks)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    app::WindowRegistry& registry = running.program->registry();
    const qint64 vendors = running.count("SELECT COUNT(*) FROM Vendor");

    // A list on the screen: refused, nothing done.
    QWidget* list = registry.open("frmVendors");
    ASSERT_NE(list, nullptr);
    // No parent and no progress callback; the refusal comes back as a problem with a message.
    auto refused = running.program->packBooks(nullptr, {});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "All forms must be closed before running this option");
    // The refused pack leaves the visible list open as the same instance.
    EXPECT_EQ(registry.instance("frmVendors"), list);

    // So does a record window on the screen when its list is hidden.
    list->hide();
    auto* vendorList = qobject_cast<ui::ListWindow*>(list);
    ASSERT_NE(vendorList, nullptr);
    vendorList->openRecord(running.count("SELECT MIN(VendorID) FROM Vendor"));
    const std::vector<QWidget*> records = registry.documents().windows();
    ASSERT_EQ(records.size(), 1u);
    refused = running.program->packBooks(nullptr, {});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "All forms must be closed before running this option");
    records.front()->close();
    list->show();

    // Another workstation with the books open: told first, whatever is on the screen.
    {
        // A separate process opens the Company table on the same database file. Its "ready" line
        // shows the hold is in place before the pack is tried.
        QProcess holder;
        holder.start(QStringLiteral(LOCK_HOLDER_PATH),
                     {store::databasePathIn(running.data), QStringLiteral("open"),
                      QStringLiteral("Company")});
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
        refused = running.program->packBooks(nullptr, {});
        // The holder's input is closed and the process waited for before the result is checked, so
        // it is gone even when the assertion fails.
        holder.closeWriteChannel();
        holder.waitForFinished();
        ASSERT_TRUE(refused);
        // This refusal comes although the vendor list is still visible: the other user is checked
        // before the windows.
        EXPECT_EQ(refused->message, "No one else can be using Tamsel Professional");
    }

    // Hidden windows are let go, the users list stays; the books keep every row.
    QWidget* users = registry.open("frmUsers");
    ASSERT_NE(users, nullptr);
    list->hide();
    users->hide();
    int steps = 0;
    // With the list and users window only hidden, the pack runs and calls the progress callback at
    // least once.
    EXPECT_EQ(running.program->packBooks(nullptr, [&](int, int) { ++steps; }), std::nullopt);
    EXPECT_GT(steps, 0);
    EXPECT_EQ(registry.instance("frmVendors"), nullptr);
    EXPECT_EQ(registry.instance("frmUsers"), users);
    // Packing drops the hidden vendor list but keeps every vendor row.
    EXPECT_EQ(running.count("SELECT COUNT(*) FROM Vendor"), vendors);
}

// A party's commands (a vendor's invoices and cheques, a customer's invoices and payments, a
// job's time sheets) bring up the document list on that party's documents alone.
TEST(ShellWindows, APartysCommandsOpenTheDocumentListOnItsDocumentsAlone)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    app::WindowRegistry& registry = running.program->registry();
    // Each case names a party list, the document list its command opens, and SQL giving the party
    // of a document whose key replaces %1.
    const struct {
        const char* partyList;
        const char* documentList;
        const char* partyOfDocument; // %1: the document's key
        // A plain function pointer: the capture-free lambdas below convert to it.
        QAction* (*command)(QWidget* partyList);
    } cases[] = {
        {"frmVendors", "frmAPInvoices", "SELECT VendorID FROM APInv WHERE APInvoiceID = %1",
         [](QWidget* list) {
             return static_cast<ap::TfrmVendors*>(list)->invoicesAction();
         }},
        {"frmVendors", "frmAPCheques", "SELECT VendorID FROM APCheq WHERE ChequeID = %1",
         [](QWidget* list) {
             return static_cast<ap::TfrmVendors*>(list)->chequesAction();
         }},
        {"frmCustomers", "frmARInvoices", "SELECT CustomerID FROM ARInv WHERE ARInvoiceID = %1",
         [](QWidget* list) {
             return static_cast<ar::TfrmCustomers*>(list)->invoicesAction();
         }},
        {"frmCustomers", "frmARPayments", "SELECT CustomerID FROM ARPmt WHERE PaymentID = %1",
         [](QWidget* list) {
             return static_cast<ar::TfrmCustomers*>(list)->paymentsAction();
         }},
        {"frmJobs", "frmTimeSheets", "SELECT JobID FROM TimeSht WHERE TimeSheetID = %1",
         [](QWidget* list) {
             return static_cast<timebilling::TfrmJobs*>(list)->timeSheetsAction();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documentList);
        auto* documents = qobject_cast<ui::ListWindow*>(registry.open(c.documentList));
        ASSERT_NE(documents, nullptr);
        // Reads the key role of the first column on each row: the documents the list shows right
        // now.
        const auto shownKeys = [documents] {
            std::vector<qint64> keys;
            const QAbstractItemModel* model = documents->grid()->model();
            for (int row = 0; row < model->rowCount(); ++row)
                keys.push_back(
                    model->index(row, 0).data(ui::KeyedTableModel::KeyRole).toLongLong());
            return keys;
        };
        const std::vector<qint64> all = shownKeys();
        ASSERT_FALSE(all.empty());
        const QString partyOf = QString::fromLatin1(c.partyOfDocument);
        // The party of the last document shown, so that party has at least one document.
        const qint64 party = running.count(partyOf.arg(all.back()));
        // Hidden first, so the visibility check afterwards shows that the command itself brought
        // the list up.
        documents->hide();

        auto* parties = qobject_cast<ui::ListWindow*>(registry.open(c.partyList));
        ASSERT_NE(parties, nullptr);
        ASSERT_TRUE(parties->positionOn(party));
        c.command(parties)->trigger();

        // The command reuses the list already open rather than opening a second one.
        EXPECT_EQ(registry.instance(c.documentList), documents);
        EXPECT_TRUE(documents->isVisible());
        const std::vector<qint64> shown = shownKeys();
        EXPECT_FALSE(shown.empty());
        // Filtered to one party, the list shows no more rows than before, and each row shown
        // belongs to that party.
        EXPECT_LE(shown.size(), all.size());
        for (const qint64 key : shown)
            EXPECT_EQ(running.count(partyOf.arg(key)), party) << key;
        documents->hide();
        parties->hide();
    }
}

// The reconciliation window is one per program, on the bank it was last opened for: from the
// General menu on the bank book's bank, from the bank list on its current bank, from the bank
// book on the bank it shows; each time it holds that bank's lock.
TEST(ShellWindows, TheBankListAndTheBankBookOpenTheReconciliationOnTheirBank)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    app::WindowRegistry& registry = running.program->registry();
    // The sample's two banks, looked up by name; the test needs them to differ.
    const qint64 euros = running.count("SELECT BankID FROM Bank WHERE BankName = 'Euro Account'");
    const qint64 dollars = running.count("SELECT BankID FROM Bank WHERE BankName = 'Sample Bank'");
    ASSERT_NE(euros, dollars);

    auto* menu = running.program->mainWindow().findChild<QAction*>("mnuBankReconciliation");
    ASSERT_NE(menu, nullptr);
    // The General menu command opens the reconciliation on the bank book's bank, the dollar one.
    menu->trigger();
    auto* window =
        qobject_cast<bank::TfrmBankReconciliation*>(registry.instance("frmBankReconciliation"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->bank()->currentId(), dollars) << "the bank book's bank";
    EXPECT_TRUE(window->holdsLock());

    auto* banks = qobject_cast<reference::TfrmBanks*>(registry.open("frmBanks"));
    ASSERT_NE(banks, nullptr);
    ASSERT_TRUE(banks->positionOn(euros));
    // The bank list's command moves the same single window to its current bank, the euro one, and
    // the lock moves with it.
    banks->reconciliationAction()->trigger();
    EXPECT_EQ(registry.instance("frmBankReconciliation"), window);
    EXPECT_EQ(window->bank()->currentId(), euros);
    EXPECT_TRUE(window->holdsLock());

    auto* book = qobject_cast<reference::TfrmBankBook*>(registry.open("frmBankBook"));
    ASSERT_NE(book, nullptr);
    book->setBank(dollars);
    // The bank book's own command follows the bank it shows, just set back to dollars.
    book->findChild<QAction*>("mnuBankReconciliation")->trigger();
    EXPECT_EQ(window->bank()->currentId(), dollars);
    EXPECT_TRUE(window->holdsLock()) << "the euro bank's lock let go, the dollar bank's taken";
    // None of the three opens showed a message; any that did are printed with the failure.
    EXPECT_TRUE(running.responder.shown().isEmpty())
        << running.responder.texts().join(" | ").toStdString();
}

TEST(ShellWindows, PackDialogShowsTheRunsProgressAndItsProblemThenCloses)
{
    // A responder and message set with no program running, so the pack dialog is tested alone.
    testsupport::ScriptedResponder responder;
    ui::Messages messages(&responder);
    const struct {
        const char* name;
        std::optional<core::Problem> outcome;
        QStringList shown;
    } cases[] = {
        {"done", std::nullopt, {}},
        {"refused",
         core::Problem{"No one else can be using Tamsel Professional", QString()},
         {"No one else can be using Tamsel Professional"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        responder.expect({MessageButton::OK});
        // The work reports progress 50 times, from 1 of 50 to 50 of 50, then returns the case's
        // outcome.
        app::TfrmPack dialog(messages, [&](const app::TfrmPack::Progress& progress) {
            for (int done = 1; done <= 50; ++done)
                progress(done, 50);
            return c.outcome;
        });
        dialog.show();
        auto* bar = dialog.findChild<QProgressBar*>("ProgressBar");
        ASSERT_NE(bar, nullptr);
        // Before OK the bar is at zero: the work has not started.
        EXPECT_EQ(bar->value(), 0);
        // The click runs the work to the end before it returns, so the bar reads 50 of 50 right
        // after.
        dialog.findChild<QPushButton*>("btnOK")->click();
        EXPECT_EQ(bar->value(), 50);
        EXPECT_EQ(bar->maximum(), 50);
        // Only the refused run shows its problem's message. The OK queued for the done run is
        // never used.
        EXPECT_EQ(responder.texts(), c.shown);
        // The dialog is accepted and closed whether the run was done or refused, with no busy
        // cursor left behind.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    bool ran = false;
    app::TfrmPack cancelled(messages, [&](const app::TfrmPack::Progress&) {
        ran = true;
        return std::optional<core::Problem>();
    });
    cancelled.show();
    // Cancel closes the dialog as rejected without ever calling the work.
    cancelled.findChild<QPushButton*>("btnCancel")->click();
    EXPECT_FALSE(ran);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

} // namespace
