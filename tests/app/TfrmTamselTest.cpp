// The main window: the tool bar sets, its size by the view options and the screen scale, the
// commands that stay disabled until their window exists, one window per kind, the access check
// before anything opens, help on F1, and the questions at close.

#include "TfrmTamsel.h"
#include "HelpPages.h"
#include "QtPrinters.h"
#include "ScriptedResponder.h"
#include "TfrmAbout.h"
#include "TfrmHelp.h"
#include "TfrmSplash.h"
#include "TfrmWelcome.h"
#include "WindowRegistry.h"

#include "AccessChecker.h"
#include "UrlOpener.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using ui::MessageButton;

namespace {

// Logs each question as "right|displayName" and refuses only the rights listed in refused.
class RecordingAccess : public ui::AccessChecker {
public:
    bool CheckAccess(const QString& right, const QString& displayName) override
    {
        asked << right + u'|' + displayName;
        return !refused.contains(right);
    }
    QStringList asked;
    QStringList refused;
};

// Records URLs instead of launching anything, so a test can check that help never went to a
// desktop browser.
class RecordingOpener : public ui::UrlOpener {
public:
    void openUrl(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

// Builds the main window with all its collaborators. Members are constructed in declaration order,
// and each initialiser uses only members declared above it (responder, helpDir, opener, access,
// registry), so reordering the fields would hand unconstructed objects to messages, help, registry
// or window.
struct Shell {
    explicit Shell(app::ViewOptions view = {}, double scale = 1.0)
        : messages(&responder)
        , help(helpDir.path(), opener)
        , registry(access)
        , window(registry, help, messages, view, scale,
                 {QStringLiteral("/books"), [this] {
                      ++backups;
                      if (!backupFailure.isEmpty())
                          throw std::runtime_error(backupFailure.toStdString());
                  }})
    {}

    // Returns the buttons in this fixed order. It tests isHidden and not isVisible because the
    // window is never shown here, so isVisible would be false for every button.
    QStringList visibleSystemButtons() const
    {
        QStringList names;
        for (const char* name : {"btnVendors", "btnAPInvoices", "btnAPCheques", "btnCustomers",
                                 "btnARInvoices", "btnARPayments", "btnAccounts", "btnJVs",
                                 "btnBudget", "btnJobs", "btnTimeSheets", "btnReports"}) {
            auto* button = window.findChild<QToolButton*>(QString::fromLatin1(name));
            if (button != nullptr && !button->isHidden())
                names << QString::fromLatin1(name);
        }
        return names;
    }

    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    QTemporaryDir helpDir;
    RecordingOpener opener;
    app::HelpPages help;
    RecordingAccess access;
    app::WindowRegistry registry;
    int backups = 0;
    QString backupFailure;
    app::TfrmTamsel window;
};

// A list window as the registry sees it: counts what was done to it.
struct FakeList {
    int created = 0;
    int refreshed = 0;
    int filterResets = 0;

    // Each create makes a new bare QWidget for the registry. Refresh and resetFilter only count,
    // so the tests can see which of them the registry called.
    app::WindowProvider provider()
    {
        app::WindowProvider p;
        p.create = [this] {
            ++created;
            return new QWidget;
        };
        p.refresh = [this](QWidget*) {
            ++refreshed;
        };
        p.resetFilter = [this](QWidget*) {
            ++filterResets;
        };
        return p;
    }
};

// A new Shell is built for each case because the system is taken from the view options when the
// window is constructed.
TEST(TfrmTamsel, ShowsTheToolButtonsOfTheChosenSystem)
{
    const struct {
        QString system;
        QStringList buttons;
    } cases[] = {
        {"AP", {"btnVendors", "btnAPInvoices", "btnAPCheques", "btnReports"}},
        {"AR", {"btnCustomers", "btnARInvoices", "btnARPayments", "btnReports"}},
        {"GL", {"btnAccounts", "btnJVs", "btnBudget", "btnReports"}},
        {"Time Billing", {"btnCustomers", "btnJobs", "btnTimeSheets", "btnReports"}},
        // a text that names no system leaves the buttons of the start-up system
        {"Payroll", {"btnCustomers", "btnJobs", "btnTimeSheets", "btnReports"}},
    };
    for (const auto& c : cases) {
        app::ViewOptions view;
        view.system = c.system;
        Shell shell(view);
        EXPECT_EQ(shell.visibleSystemButtons(), c.buttons) << c.system.toStdString();
    }
}

// The expected sizes at scale 1.25 are the scale-1 ones times 1.25, cut down to whole pixels: 150
// gives 187, 118 gives 147, 194 gives 242 and a strip of 16 gives 20. The system box's extra width
// beyond trunc(78 × scale) is added only when the tool bar is shown.
TEST(TfrmTamsel, SizesItsClientByTheViewOptionsAndTheScreenScale)
{
    const struct {
        double scale;
        bool toolbar;
        bool companyName;
        int width;
        int stripHeight; // the height beyond the tool bar's
    } cases[] = {
        {1.0, false, true, 150, 16}, {1.0, false, false, 118, 0},  {1.0, true, false, 194, 0},
        {1.25, true, true, 242, 20}, {1.25, false, true, 187, 20}, {1.25, false, false, 147, 0},
    };
    for (const auto& c : cases) {
        Shell shell({}, c.scale);
        app::ViewOptions view;
        view.toolbar = c.toolbar;
        view.companyName = c.companyName;
        const QSize size = shell.window.clientSizeFor(view);
        const QSize toolbar = shell.window.findChild<QWidget*>("pnlToolbar")->sizeHint();
        // The designed width, wider only by what the system box needs for its entries.
        const int widened = shell.window.findChild<QComboBox*>("cmbSystem")->width() -
                            static_cast<int>(std::trunc(78 * c.scale));
        EXPECT_GE(widened, 0);
        const int width = c.toolbar ? c.width + widened : c.width;
        EXPECT_EQ(size, QSize(width, (c.toolbar ? toolbar.height() : 0) + c.stripHeight))
            << "scale " << c.scale << " toolbar " << c.toolbar << " name " << c.companyName;
    }
}

// The style's edit-field rectangle for a non-editable box is the room an entry's text gets. Each
// entry's text advance must fit inside it.
TEST(TfrmTamsel, TheSystemBoxShowsEachSystemWhole)
{
    Shell shell;
    auto* system = shell.window.findChild<QComboBox*>("cmbSystem");
    ASSERT_TRUE(system);
    QStyleOptionComboBox option;
    option.initFrom(system);
    option.editable = false;
    const QRect text = system->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, system);
    for (int i = 0; i < system->count(); ++i) {
        SCOPED_TRACE(system->itemText(i).toStdString());
        EXPECT_LE(system->fontMetrics().horizontalAdvance(system->itemText(i)), text.width());
    }
}

// Hiding the tool bar reports toolbar false and shrinks the client to 150, the no-toolbar,
// company-name width at scale 1. Confirm Exit is reported but leaves the width alone.
TEST(TfrmTamsel, ViewTogglesResizeAndAreReportedForTheSettingsFile)
{
    Shell shell;
    QList<app::ViewOptions> reported;
    QObject::connect(&shell.window, &app::TfrmTamsel::viewOptionsChanged,
                     [&](const app::ViewOptions& view) { reported << view; });
    shell.window.findChild<QAction*>("mnuViewToolbar")->trigger();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_FALSE(reported.last().toolbar);
    EXPECT_EQ(shell.window.centralWidget()->width(), 150);
    shell.window.findChild<QAction*>("mnuViewConfirmExit")->trigger();
    EXPECT_TRUE(reported.last().confirmExit);
    EXPECT_EQ(shell.window.centralWidget()->width(), 150);
}

// Both menu actions for customers and the tool button start disabled. They are enabled once the
// window is provided and updateCommands is called.
TEST(TfrmTamsel, CommandsStayDisabledUntilTheirWindowIsProvided)
{
    Shell shell;
    const QList<QAction*> customers = shell.window.actionsOf("frmCustomers");
    ASSERT_EQ(customers.size(), 2); // AR and Time Billing
    for (QAction* action : customers)
        EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(shell.window.findChild<QToolButton*>("btnCustomers")->isEnabled());

    FakeList list;
    shell.registry.provide("frmCustomers", list.provider());
    shell.window.updateCommands();
    for (QAction* action : customers)
        EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(shell.window.findChild<QToolButton*>("btnCustomers")->isEnabled());
}

// setCurrentText does not emit textActivated, which Qt sends only for a user's choice, so the test
// emits it by hand to stand for picking a system. Reports are enabled only while the chosen
// system's reports window (here AP's) is provided.
TEST(TfrmTamsel, ReportsFollowsTheSystemChosenInTheBox)
{
    Shell shell; // Time Billing, whose reports window is not provided
    FakeList apReports;
    shell.registry.provide("frmAPReports", apReports.provider());
    shell.window.updateCommands();
    auto* reports = shell.window.findChild<QToolButton*>("btnReports");
    auto* system = shell.window.findChild<QComboBox*>("cmbSystem");
    EXPECT_FALSE(reports->isEnabled());
    for (const auto& [name, enabled] :
         {std::pair{"AP", true}, std::pair{"GL", false}, std::pair{"AP", true}}) {
        SCOPED_TRACE(name);
        system->setCurrentText(QString::fromLatin1(name));
        emit system->textActivated(QString::fromLatin1(name));
        EXPECT_EQ(reports->isEnabled(), enabled);
    }
}

// The first command creates the window and the second finds it open. That gives one creation, one
// refresh (only on reopening) and a filter reset on every open. The registry gives the window the
// kind as its object name.
TEST(WindowRegistry, OpensOneWindowPerKindRefreshedAndUnfilteredWhenOpenedAgain)
{
    Shell shell;
    FakeList customers;
    shell.registry.provide("frmCustomers", customers.provider());
    shell.window.updateCommands();
    shell.window.findChild<QAction*>("mnuARCustomers")->trigger();
    shell.window.findChild<QAction*>("mnuTBCustomers")->trigger();
    EXPECT_EQ(customers.created, 1);
    EXPECT_EQ(customers.refreshed, 1);
    EXPECT_EQ(customers.filterResets, 2);
    QWidget* window = shell.registry.instance("frmCustomers");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectName(), "frmCustomers");

    // Deleting the window stands for the user closing it. The registry no longer returns it, and
    // the next open creates a new one.
    delete window; // the user closed it: the next command makes a new one
    shell.registry.open("frmCustomers");
    EXPECT_EQ(customers.created, 2);
    shell.registry.closeAll();
}

// On refusal, open returns nullptr and create is never called. The checker is asked once, with the
// right's name and its display name, and no override cursor is left behind.
TEST(WindowRegistry, ChecksAccessFirstAndOpensNothingWhenRefused)
{
    Shell shell;
    FakeList accounts;
    shell.registry.provide("frmGLAccounts", accounts.provider());
    shell.access.refused << "GLAccounts";
    EXPECT_EQ(shell.registry.open("frmGLAccounts"), nullptr);
    EXPECT_EQ(accounts.created, 0);
    EXPECT_EQ(shell.access.asked, QStringList{"GLAccounts|GL Accounts"});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // About has no right: nothing is asked
    int abouts = 0;
    app::WindowProvider about;
    // A create that returns nullptr is accepted. About asks no access question at all.
    about.create = [&] {
        ++abouts;
        return nullptr;
    };
    shell.registry.provide("frmAbout", about);
    shell.registry.open("frmAbout");
    EXPECT_EQ(abouts, 1);
    EXPECT_EQ(shell.access.asked.size(), 1);
}

TEST(TfrmTamsel, F1OnAMenuItemOpensItsHelpPageAndAMissingPageOpensTheIndex)
{
    Shell shell;
    const QDir dir(shell.helpDir.path());
    // The pages are created empty, since only their existence matters to pageFor.
    for (const char* name : {"index.html", "security.html"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Context 470 maps to its existing page. Context 110 falls back to index.html, the page used
    // when a context's own page is missing.
    EXPECT_EQ(shell.help.pageFor(470), QUrl::fromLocalFile(dir.filePath("security.html")));
    EXPECT_EQ(shell.help.pageFor(110), QUrl::fromLocalFile(dir.filePath("index.html")));

    // The Users window is provided and the commands updated before the General menu is opened and
    // Security made active for F1.
    FakeList users;
    shell.registry.provide("frmUsers", users.provider());
    shell.window.updateCommands();
    auto* general = shell.window.findChild<QMenu*>("mnuGeneral");
    general->popup(QPoint(0, 0));
    general->setActiveAction(shell.window.findChild<QAction*>("mnuSecurity"));
    ASSERT_EQ(general->activeAction(), shell.window.findChild<QAction*>("mnuSecurity"));
    QTest::keyClick(general, Qt::Key_F1);
    ASSERT_TRUE(shell.help.window());
    EXPECT_EQ(shell.help.window()->currentPage(),
              QUrl::fromLocalFile(dir.filePath("security.html")));
    EXPECT_TRUE(shell.opener.opened.isEmpty()) << "help needs no desktop browser";
}

TEST(TfrmTamsel, ClosingAsksAsChosenAndReportsAFailedBackup)
{
    // The backup folder is shown under "/books" with the platform's separators, so the expected
    // text is built the same way.
    const QString backupQuestion =
        QStringLiteral("Back up?   (To ") + QDir::toNativeSeparators("/books/backup") + u')';
    {
        Shell shell; // Confirm Exit off: only the backup question, No copies nothing
        shell.window.show();
        shell.responder.expect({MessageButton::No});
        // With Confirm Exit off, only the backup question is asked, and No closes without calling
        // the backup.
        EXPECT_TRUE(shell.window.close());
        EXPECT_EQ(shell.responder.texts(), QStringList{backupQuestion});
        EXPECT_EQ(shell.backups, 0);
    }
    {
        app::ViewOptions view;
        view.confirmExit = true;
        Shell shell(view); // No to "Close application?" keeps the program running
        shell.window.show();
        shell.responder.expect({MessageButton::No});
        // With Confirm Exit on, No to the first question refuses the close and the window stays
        // shown.
        EXPECT_FALSE(shell.window.close());
        EXPECT_TRUE(shell.window.isVisible());
        EXPECT_EQ(shell.responder.texts(), QStringList{"Close application?"});

        shell.responder.clear();
        shell.backupFailure = "disk full";
        // Yes to close, Yes to back up, then OK to the error. The backup runs once and throws. The
        // third message is an error ending with the exception's text, and the busy cursor is
        // removed despite the throw.
        shell.responder.expect({MessageButton::Yes, MessageButton::Yes, MessageButton::OK});
        EXPECT_TRUE(shell.window.close());
        EXPECT_EQ(shell.backups, 1);
        ASSERT_EQ(shell.responder.shown().size(), 3);
        EXPECT_EQ(shell.responder.shown().at(2).icon, ui::MessageIcon::Error);
        EXPECT_TRUE(shell.responder.shown().at(2).text.endsWith("disk full"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A record window as the registry sees it: its Close is refused while the user keeps editing.
class StubbornWindow : public QWidget {
public:
    bool keepEditing = true;

protected:
    // Refuses its own close while keepEditing is set, which stands for a record window whose user
    // goes on editing.
    void closeEvent(QCloseEvent* event) override
    {
        if (keepEditing)
            event->ignore();
        else
            event->accept();
    }
};

// Tracked record windows are closed newest first, so the refusal from the newer StubbornWindow
// stops the close before the older one is touched. No backup question is asked for a close that is
// not made.
TEST(TfrmTamsel, ClosingClosesTheRecordWindowsFirstAndOneKeptOpenKeepsTheProgram)
{
    Shell shell;
    shell.window.show();
    auto* older = new QWidget;
    auto* editing = new StubbornWindow;
    shell.registry.documents().track(older);
    shell.registry.documents().track(editing);
    // QPointer turns null when the program deletes a window, so the checks below can tell deletion
    // apart from a dangling raw pointer.
    const QPointer<QWidget> olderGuard(older);
    const QPointer<QWidget> editingGuard(editing);
    older->show();
    editing->show();

    EXPECT_FALSE(shell.window.close());
    EXPECT_TRUE(shell.window.isVisible());
    EXPECT_TRUE(editing->isVisible());
    EXPECT_TRUE(older->isVisible()) << "newest first: nothing older is closed past a refusal";
    EXPECT_TRUE(shell.responder.texts().isEmpty()) << "no backup offered for a close not made";

    // Once the editing window accepts its close, the close goes through. Exactly one question, the
    // backup offer, is asked, and both record windows are deleted.
    editing->keepEditing = false;
    shell.responder.expect({MessageButton::No});
    EXPECT_TRUE(shell.window.close());
    EXPECT_EQ(shell.responder.texts().size(), 1);
    EXPECT_TRUE(editingGuard.isNull()) << "the ending program deletes every record window";
    EXPECT_TRUE(olderGuard.isNull());
}

} // namespace

namespace {

// Each window is checked for a lblProductName label whose text is exactly "Tamsel Professional".
TEST(ProductBlock, TheSplashWelcomeAndAboutWindowsNameTheProgramWithOneSpace)
{
    std::unique_ptr<QWidget> windows[] = {std::make_unique<app::TfrmSplash>(),
                                          std::make_unique<app::TfrmWelcome>(true),
                                          std::make_unique<app::TfrmAbout>()};
    for (const std::unique_ptr<QWidget>& window : windows) {
        SCOPED_TRACE(window->metaObject()->className());
        auto* name = window->findChild<QLabel*>(QStringLiteral("lblProductName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("Tamsel Professional"));
    }
}

} // namespace
