// Start-up in its order and what the main window shows first: the refusal of a directory
// without books, the login loop, security with nobody to log in, the welcome window with the
// sample-data deletion for a user who may set up the company, and the getting-started wizard on
// empty books.

#include "Program.h"
#include "QtPrinters.h"

#include "CompanyRecord.h"
#include "DataLocation.h"
#include "Database.h"
#include "Messages.h"
#include "Query.h"
#include "SampleCompany.h"
#include "SampleDataDeletion.h"
#include "ScriptedResponder.h"
#include "Startup.h"
#include "TfrmGettingStarted.h"
#include "TfrmSummary.h"
#include "TfrmTamsel.h"
#include "TfrmWelcome.h"
#include "UrlOpener.h"
#include "UserRecords.h"
#include "UsersIni.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using ui::MessageButton;

// Rows by table, in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QMap<QString, qint64>& rows, std::ostream* out)
{
    for (auto it = rows.begin(); it != rows.end(); ++it)
        *out << it.key().toStdString() << ' ' << it.value() << "; ";
}
QT_END_NAMESPACE

namespace {

class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

// A program directory with books beside it in Data/.
struct Installation {
    explicit Installation(bool withBooks = true)
    {
        dataDirectory = QDir(dir.path()).filePath("Data");
        QDir().mkpath(dataDirectory);
        if (withBooks)
            store::Database::create(store::databasePathIn(dataDirectory));
    }
    std::unique_ptr<store::Database> books()
    {
        return store::Database::open(store::databasePathIn(dataDirectory));
    }
    app::StartOptions options()
    {
        app::StartOptions o;
        o.programDirectory = dir.path();
        o.responder = &responder;
        o.urlOpener = &urls;
        o.showSplash = false;
        o.screenScale = 1.0;
        o.today = QDate(2026, 12, 13);
        o.proposedUserName = "anna";
        o.askLogin = [this](const QString&, const QString& proposed) {
            proposals << proposed;
            if (logins.isEmpty())
                return std::optional<app::LoginEntry>();
            return std::optional<app::LoginEntry>(logins.takeFirst());
        };
        return o;
    }

    // Security on with one user, who logs in.
    void logInAs(const QString& user, const QSet<QString>& rights)
    {
        auto db = books();
        EXPECT_FALSE(security::saveUser(*db, {user, {}, rights}, "secret", std::nullopt));
        EXPECT_TRUE(security::writeSecurityOn(dataDirectory, true));
        logins = {{user, "secret"}};
    }

    QTemporaryDir dir;
    QString dataDirectory;
    testsupport::ScriptedResponder responder;
    NoUrls urls;
    QList<app::LoginEntry> logins;
    QStringList proposals;
};

// Runs `act` on the next modal dialog of type T once it is shown (looked for every few
// milliseconds for up to five seconds).
template <typename T> void whenShown(const std::function<void(T*)>& act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr && ++*tries < 500)
            return;
        timer->stop();
        timer->deleteLater();
        ASSERT_NE(dialog, nullptr) << "no " << T::staticMetaObject.className() << " was shown";
        act(dialog);
    });
    timer->start(10);
}

TEST(Program, RefusesADirectoryWithoutBooksWithOneMessageAndMakesNone)
{
    Installation installation(false);
    installation.responder.expect({MessageButton::OK});
    EXPECT_EQ(app::Program::start(installation.options()), nullptr);
    EXPECT_EQ(installation.responder.texts(),
              QStringList{"Database: '" + QDir::toNativeSeparators(installation.dataDirectory) +
                          "' is not available."});
    EXPECT_FALSE(QFileInfo::exists(store::databasePathIn(installation.dataDirectory)));
}

// An installed program (share/tamsel beside its bin folder) started from the desktop's menu on no
// books makes empty ones in the user's data folder and opens on the wizard; a data directory it
// is given by name must still exist.
TEST(Program, AnInstalledProgramMakesItsBooksOnTheFirstStartButNotInANamedDirectory)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath("home");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + "/.cache"));
    ASSERT_TRUE(QDir().mkpath(root.filePath("usr/bin")));
    ASSERT_TRUE(QDir().mkpath(root.filePath("usr/share/tamsel/help")));
    Installation installation(false);
    app::StartOptions options = installation.options();
    options.programDirectory = root.filePath("usr/bin");

    const QString named = root.filePath("Elsewhere");
    options.arguments = QStringList{named};
    installation.responder.expect({MessageButton::OK});
    EXPECT_EQ(app::Program::start(options), nullptr);
    EXPECT_FALSE(QFileInfo::exists(named)) << "a named directory is never made";

    options.arguments.clear();
    auto program = app::Program::start(options);
    ASSERT_NE(program, nullptr);
    const QString books = home + "/.local/share/Tamsel/Data/Tamsel.sqlite";
    EXPECT_TRUE(QFileInfo(books).isFile());
    EXPECT_EQ(program->state().dataDirectory, home + "/.local/share/Tamsel/Data");
    EXPECT_EQ(program->state().privateDirectory, home + "/.cache/Tamsel/Priv");
    bool shown = false;
    whenShown<app::TfrmGettingStarted>([&](app::TfrmGettingStarted* wizard) {
        shown = true;
        wizard->findChild<QPushButton*>("btnCancel")->click();
    });
    program->showWelcomeAndGettingStarted();
    EXPECT_TRUE(shown);
    program.reset();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(name);
}

TEST(Program, TheCommandLineAsksForTheProgramItsUsageOrItsVersion)
{
    using app::StartRequest;
    const struct {
        QStringList arguments;
        StartRequest expected;
    } cases[] = {
        {{}, StartRequest::Run},
        {{"/srv/books"}, StartRequest::Run},
        {{"/srv/books", "/tmp/priv"}, StartRequest::Run},
        {{"--help"}, StartRequest::Help},
        {{"/srv/books", "-h"}, StartRequest::Help},
        {{"--version"}, StartRequest::Version},
        {{"--data", "/srv/books"}, StartRequest::WrongUsage},
        {{"--verison"}, StartRequest::WrongUsage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(app::startRequestOf(c.arguments), c.expected);
    }
}

TEST(Program, LoginAsksAgainWithTheTypedNameUntilAcceptedOrCancelled)
{
    Installation installation;
    {
        auto db = installation.books();
        security::User anna{"anna", {}, {"Vendors"}};
        ASSERT_FALSE(security::saveUser(*db, anna, "secret", std::nullopt));
    }
    ASSERT_TRUE(security::writeSecurityOn(installation.dataDirectory, true));

    installation.logins = {{"bob", "secret"}, {"anna", "Secret"}, {"anna", "secret"}};
    installation.responder.expect({MessageButton::OK, MessageButton::OK});
    auto program = app::Program::start(installation.options());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->state().currentUserName, "anna");
    EXPECT_EQ(installation.proposals, (QStringList{"anna", "bob", "anna"}));
    ASSERT_EQ(installation.responder.shown().size(), 2);
    EXPECT_EQ(installation.responder.shown().at(0).text, "Invalid User Name or Password.");
    EXPECT_EQ(installation.responder.shown().at(0).caption, "Tamsel Professional Security");
    program.reset();

    // Cancel after a failed attempt ends the program without a further message.
    installation.responder.clear();
    installation.logins = {{"anna", "wrong"}};
    installation.responder.expect({MessageButton::OK});
    EXPECT_EQ(app::Program::start(installation.options()), nullptr);
    EXPECT_EQ(installation.responder.shown().size(), 1);
}

TEST(Program, SecurityOnWithoutUsersAsksNobodyAndAllowsEverything)
{
    Installation installation;
    ASSERT_TRUE(security::writeSecurityOn(installation.dataDirectory, true));
    auto program = app::Program::start(installation.options());
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(installation.proposals.isEmpty());
    EXPECT_TRUE(program->state().currentUserName.isEmpty());
}

TEST(Program, SecurityOnWithUnreadableUsersRefusesToStart)
{
    Installation installation;
    installation.books()->execute("DROP TABLE Users");
    ASSERT_TRUE(security::writeSecurityOn(installation.dataDirectory, true));
    installation.responder.expect({MessageButton::OK});
    EXPECT_EQ(app::Program::start(installation.options()), nullptr);
    EXPECT_TRUE(installation.responder.texts().first().endsWith("is not available."));
}

TEST(Program, ADamagedUsersIniRefusesToStartNamingItAndAsksNoLogin)
{
    Installation installation;
    {
        auto db = installation.books();
        security::User anna{"anna", {}, {"Vendors"}};
        ASSERT_FALSE(security::saveUser(*db, anna, "secret", std::nullopt));
    }
    const QString path = QDir(installation.dataDirectory).filePath("Users.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nSecurity=on-ish\n");
    file.close();
    installation.responder.expect({MessageButton::OK});
    EXPECT_EQ(app::Program::start(installation.options()), nullptr);
    EXPECT_EQ(installation.responder.texts(),
              QStringList{"The security settings '" + QDir::toNativeSeparators(path) +
                          "' cannot be used: Security is 'on-ish', not 1 or 0. The program "
                          "does not start until the file is mended."});
    EXPECT_TRUE(installation.proposals.isEmpty());
}

TEST(Program, ViewTogglesAndTheSystemAreWrittenToTamselIniAsOneAndZero)
{
    Installation installation;
    auto program = app::Program::start(installation.options());
    ASSERT_NE(program, nullptr);
    program->mainWindow().findChild<QAction*>("mnuViewToolbar")->trigger();
    program->mainWindow().findChild<QAction*>("mnuViewConfirmExit")->trigger();
    auto* system = program->mainWindow().findChild<QComboBox*>("cmbSystem");
    system->setCurrentText("GL");
    emit system->textActivated("GL");
    QFile ini(QDir(installation.dir.path()).filePath("Tamsel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(text.contains("ViewToolbar=0")) << text.toStdString();
    EXPECT_TRUE(text.contains("ViewConfirmExit=1")) << text.toStdString();
    EXPECT_TRUE(text.contains("System=GL")) << text.toStdString();
    EXPECT_FALSE(text.contains("ViewCompanyName")) << "only what changed is written";
}

TEST(Program, EmptyBooksOpenOnTheWizardAndCancelLeavesThemEmpty)
{
    Installation installation;
    auto program = app::Program::start(installation.options());
    ASSERT_NE(program, nullptr);
    bool shown = false;
    whenShown<app::TfrmGettingStarted>([&](app::TfrmGettingStarted* wizard) {
        shown = true;
        wizard->findChild<QPushButton*>("btnCancel")->click();
    });
    program->showWelcomeAndGettingStarted();
    EXPECT_TRUE(shown);
    auto count = program->database().query("SELECT COUNT(*) FROM Company");
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(0), 0);
}

TEST(Program, TheWizardRefusesATaxRateWithoutANameThenFinishes)
{
    Installation installation;
    auto program = app::Program::start(installation.options());
    ASSERT_NE(program, nullptr);
    installation.responder.expect({MessageButton::OK});
    whenShown<app::TfrmGettingStarted>([&](app::TfrmGettingStarted* wizard) {
        auto field = [&](const char* name) {
            return wizard->findChild<QLineEdit*>(name);
        };
        auto* next = wizard->findChild<QPushButton*>("btnNext");
        field("edtCompanyName")->setText("Harbour Books");
        next->click();
        field("edtBankName")->setText("First Bank");
        next->click();
        field("edtRate")->setText("7");
        next->click(); // refused: a rate needs a name
        EXPECT_EQ(wizard->currentPage(), 2);
        // The wizard's focus, whether or not the offscreen window has become active yet.
        EXPECT_EQ(wizard->focusWidget(), field("edtTaxName"));
        field("edtTaxName")->setText("GST");
        next->click();
        EXPECT_EQ(next->text(), "&Finish");
        next->click();
    });
    program->showWelcomeAndGettingStarted();
    EXPECT_EQ(installation.responder.texts(),
              QStringList{"Field 'Tax Name' must have a value (if rate entered)"});
    auto account =
        program->database().query("SELECT AccountName FROM GLAccnt WHERE GLAccount = '1006'");
    ASSERT_TRUE(account.next());
    EXPECT_EQ(account.text(0), "First Bank");
    EXPECT_EQ(program->mainWindow().findChild<QLabel*>("pnlCompanyName")->text(), "Harbour Books");
}

TEST(Program, DeletingTheSampleCompanyLeadsToTheWizard)
{
    Installation installation;
    {
        auto db = installation.books();
        ASSERT_FALSE(maintenance::createSampleCompany(*db, QDate(2026, 12, 13)));
    }
    auto program = app::Program::start(installation.options());
    ASSERT_NE(program, nullptr);
    bool wizardShown = false;
    whenShown<app::TfrmWelcome>([&](app::TfrmWelcome* welcome) {
        welcome->findChild<QRadioButton*>("rbDeleteSample")->setChecked(true);
        whenShown<app::TfrmGettingStarted>([&](app::TfrmGettingStarted* wizard) {
            wizardShown = true;
            wizard->reject();
        });
        welcome->findChild<QPushButton*>("btnOK")->click();
    });
    program->showWelcomeAndGettingStarted();
    EXPECT_TRUE(wizardShown);
    auto accounts = program->database().query("SELECT COUNT(*) FROM GLAccnt");
    ASSERT_TRUE(accounts.next());
    EXPECT_EQ(accounts.integer(0), 0);
}

// The rows of every table the sample deletion empties, by table.
QMap<QString, qint64> rowsOfTheBooks(store::Database& db)
{
    QMap<QString, qint64> rows;
    for (const QString& table : maintenance::sampleDataTables()) {
        store::Query count = db.query(u"SELECT COUNT(*) FROM " + table);
        EXPECT_TRUE(count.next());
        rows.insert(table, count.integer(0));
    }
    return rows;
}

TEST(Program, OnlyAUserWhoMaySetUpTheCompanyCanDeleteTheSample)
{
    const struct {
        const char* name;
        QSet<QString> rights;
        bool mayDelete;
    } cases[] = {
        {"all AP rights, no Your Company",
         {"Vendors", "APInvoices", "APCheques", "APReports"},
         false},
        {"Your Company", {"YourCompany"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation;
        {
            auto db = installation.books();
            ASSERT_FALSE(maintenance::createSampleCompany(*db, QDate(2026, 12, 13)));
        }
        installation.logInAs("anna", c.rights);
        auto program = app::Program::start(installation.options());
        ASSERT_NE(program, nullptr);
        const QMap<QString, qint64> before = rowsOfTheBooks(program->database());
        ASSERT_GT(before.value("GLAccnt"), 0);

        bool offered = false;
        bool wizardShown = false;
        whenShown<app::TfrmWelcome>([&](app::TfrmWelcome* welcome) {
            auto* deletion = welcome->findChild<QRadioButton*>("rbDeleteSample");
            offered = deletion != nullptr;
            if (deletion != nullptr) {
                deletion->setChecked(true);
                whenShown<app::TfrmGettingStarted>([&](app::TfrmGettingStarted* wizard) {
                    wizardShown = true;
                    wizard->reject();
                });
            }
            welcome->findChild<QPushButton*>("btnOK")->click();
        });
        program->showWelcomeAndGettingStarted();
        EXPECT_EQ(offered, c.mayDelete);
        EXPECT_EQ(wizardShown, c.mayDelete);
        EXPECT_TRUE(installation.responder.shown().isEmpty());
        if (c.mayDelete) {
            const QMap<QString, qint64> after = rowsOfTheBooks(program->database());
            EXPECT_EQ(after.value("GLAccnt"), 0);
            EXPECT_EQ(after.value("Company"), 0);
            continue;
        }
        EXPECT_EQ(rowsOfTheBooks(program->database()), before);

        // Reached another way, the deletion is refused as any guarded command is.
        installation.responder.expect({MessageButton::OK});
        program->deleteSampleData();
        ASSERT_EQ(installation.responder.shown().size(), 1);
        EXPECT_EQ(installation.responder.shown().first().text,
                  "anna is not allowed access to Your Company.");
        EXPECT_EQ(installation.responder.shown().first().caption, "Tamsel Professional Security");
        EXPECT_EQ(rowsOfTheBooks(program->database()), before);
    }
}

TEST(Program, EmptyBooksRefuseTheWizardToAUserWhoMayNotSetUpTheCompany)
{
    Installation installation;
    installation.logInAs("anna", {"Vendors"});
    auto program = app::Program::start(installation.options());
    ASSERT_NE(program, nullptr);
    installation.responder.expect({MessageButton::OK});
    program->showWelcomeAndGettingStarted(); // a wizard shown here would wait for ever
    EXPECT_EQ(installation.responder.texts(),
              QStringList{"anna is not allowed access to Your Company."});
    EXPECT_EQ(rowsOfTheBooks(program->database()).value("Company"), 0);
}

TEST(Program, TheSummaryShowsAtStartWhenChosenWithOnlyTheTilesOfTheUsersRights)
{
    Installation installation;
    {
        auto db = installation.books();
        company::Company company = company::newCompany(QDate(2026, 12, 13));
        company.companyName = "Summary Test";
        company::insertCompany(*db, company);
    }
    installation.logInAs("anna", {"BankBook", "JVs"});
    {
        // Not chosen: the program starts without it, and the View menu's choice is kept.
        auto program = app::Program::start(installation.options());
        ASSERT_NE(program, nullptr);
        program->showWelcomeAndGettingStarted();
        EXPECT_EQ(program->registry().instance("frmSummary"), nullptr);
        program->mainWindow().findChild<QAction*>("mnuViewSummaryAtStart")->trigger();
        QFile ini(QDir(installation.dir.path()).filePath("Tamsel.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains("ViewSummaryAtStart=1"));
        program->registry().closeAll();
    }
    installation.logins = {{"anna", "secret"}};
    auto program = app::Program::start(installation.options());
    ASSERT_NE(program, nullptr);
    program->showWelcomeAndGettingStarted();
    auto* shown = qobject_cast<summary::TfrmSummary*>(program->registry().instance("frmSummary"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_NE(shown->tile(summary::Tile::Cash), nullptr);
    EXPECT_NE(shown->tile(summary::Tile::WorkWaiting), nullptr);
    EXPECT_EQ(shown->tile(summary::Tile::Receivables), nullptr);
    EXPECT_EQ(shown->tile(summary::Tile::Year), nullptr);
    EXPECT_TRUE(installation.responder.shown().isEmpty());
    program->registry().closeAll();
}

} // namespace
