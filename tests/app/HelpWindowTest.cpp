// Help in the program's own window: F1 on a window opens its page, links, Back and Forward move
// between pages, a missing page shows the index, and a web address goes to the desktop. No
// desktop browser is involved, so help works everywhere.

#include "HelpPages.h"
#include "TfrmHelp.h"

#include "Messages.h"
#include "TestBooks.h"
#include "TfrmVendors.h"
#include "UrlOpener.h"
#include "WindowContext.h"
#include "dmLookUps.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the help window that HelpPages opens: the window for F1, link clicks, Back, Forward and
// Contents, the fall-back to the index, and web links. The fixture writes three small pages into a
// temporary folder and builds HelpPages on that folder with a recording opener. Tests call
// showHelp or showIndex, click links by emitting the browser's anchorClicked, and press the tool
// buttons by object name. They then check the current page, the window title, which buttons are
// enabled and the URLs handed to the opener. HelpPages keeps one window, which window() returns.
class RecordingOpener : public ui::UrlOpener {
public:
    // Every URL handed to the desktop is recorded, so tests can expect either none or exactly one.
    void openUrl(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

class HelpWindowTest : public testing::Test {
protected:
    // vendors.html links to a page, to the index, to a page that is not written (gone.html) and to
    // a web address, so one page serves every kind of link.
    HelpWindowTest()
    {
        page("index.html", "Contents", "<a href=\"vendors.html\">Vendors</a>");
        page("vendors.html", "Vendors",
             "<a href=\"ap-invoices.html\">AP invoices</a> <a href=\"index.html\">Contents</a> "
             "<a href=\"gone.html\">Gone</a> <a href=\"https://example.com/tamsel\">Web</a>");
        page("ap-invoices.html", "AP invoices", "<a href=\"vendors.html\">Vendors</a>");
    }

    void page(const char* name, const char* title, const char* body)
    {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The title goes into both the head and the h1. With the suffix, the head title is the
        // window title the tests expect.
        file.write(QByteArrayLiteral("<html><head><title>") + title +
                   QByteArrayLiteral(" - Tamsel Professional Help</title></head><body><h1>") +
                   title + QByteArrayLiteral("</h1><p>") + body +
                   QByteArrayLiteral("</p></body></html>"));
    }

    // Pages are compared as local file URLs inside the temporary folder.
    QUrl url(const char* name) const
    {
        return QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(name)));
    }

    // Tests assert this is non-null before they use it.
    ui::TfrmHelp* window() const { return help.window(); }

    // A click on the link whose text is `text`, as the browser reports it.
    void clickLink(const QString& text)
    {
        // Walks every text fragment and emits anchorClicked with the matching anchor's href, as a
        // mouse click would make the browser do.
        const QTextDocument* document = window()->browser()->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.text() == text && fragment.charFormat().isAnchor()) {
                    emit window()->browser()->anchorClicked(
                        QUrl(fragment.charFormat().anchorHref()));
                    return;
                }
            }
        }
        // Reached only when no anchor has that text.
        FAIL() << "no link " << text.toStdString();
    }

    void click(const char* name)
    {
        // Finds the button by object name; a missing or disabled button fails the step.
        auto* button = window()->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }

    // helpDir is declared before dir and help, so the folder exists when they are built from its
    // path.
    QTemporaryDir helpDir;
    QDir dir{helpDir.path()};
    RecordingOpener opener;
    app::HelpPages help{helpDir.path(), opener};
};

TEST_F(HelpWindowTest, F1OnAWindowOpensTheHelpWindowOnItsPage)
{
    testsupport::TestBooks books;
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    ui::Messages messages;
    dmLookUps lookups(books.db(), locale);
    ui::WindowContext context{books.db(), messages, lookups, opener, locale};
    context.help = &help;
    ap::TfrmVendors vendors(context);
    vendors.show();
    // The window must be active for the F1 key press to reach it.
    QApplication::setActiveWindow(&vendors);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&vendors));

    QTest::keyClick(&vendors, Qt::Key_F1);
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->currentPage(), url("vendors.html"));
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Vendors - Tamsel Professional Help"));
    EXPECT_TRUE(opener.opened.isEmpty()) << "no desktop browser is asked";
    window()->close();
}

TEST_F(HelpWindowTest, LinksBackAndForwardMoveBetweenPages)
{
    // Help context 110 opens vendors.html, as the first step expects.
    help.showHelp(110);
    ASSERT_TRUE(window());
    const struct {
        const char* step;
        std::function<void()> action;
        const char* page;
        bool back;
        bool forward;
    } steps[] = {
        {"shown", [] {}, "vendors.html", false, false},
        {"link", [this] { clickLink(QStringLiteral("AP invoices")); }, "ap-invoices.html", true,
         false},
        {"link back", [this] { clickLink(QStringLiteral("Vendors")); }, "vendors.html", true,
         false},
        {"Back", [this] { click("btnBack"); }, "ap-invoices.html", true, true},
        {"Back again", [this] { click("btnBack"); }, "vendors.html", false, true},
        {"Forward", [this] { click("btnForward"); }, "ap-invoices.html", true, true},
        {"Contents", [this] { click("btnContents"); }, "index.html", true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.action();
        EXPECT_EQ(window()->currentPage(), url(step.page));
        EXPECT_EQ(window()->findChild<QToolButton*>(QStringLiteral("btnBack"))->isEnabled(),
                  step.back);
        EXPECT_EQ(window()->findChild<QToolButton*>(QStringLiteral("btnForward"))->isEnabled(),
                  step.forward);
    }
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(HelpWindowTest, AMissingPageShowsTheIndex)
{
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        // Help context 470 has its page, security.html, but it is not in this help folder.
        {"a help context whose page is missing",
         [this] {
             help.showHelp(470);
         }},
        {"a help context without a page",
         [this] {
             help.showHelp(999);
         }},
        {"a link to a missing page",
         [this] {
             help.showHelp(110);
             clickLink(QStringLiteral("Gone"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.action();
        ASSERT_TRUE(window());
        // Each case falls back to index.html, and the index's text is shown.
        EXPECT_EQ(window()->currentPage(), url("index.html"));
        EXPECT_EQ(window()->windowTitle(), QStringLiteral("Contents - Tamsel Professional Help"));
        EXPECT_FALSE(window()->browser()->toPlainText().isEmpty());
    }
}

TEST_F(HelpWindowTest, AWebAddressGoesToTheDesktopAndTheHelpStays)
{
    help.showHelp(110);
    clickLink(QStringLiteral("Web"));
    // The web address goes to the opener, and the help window stays on its page.
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/tamsel"))});
    EXPECT_EQ(window()->currentPage(), url("vendors.html"));
}

TEST_F(HelpWindowTest, OneHelpWindowServesEveryRequest)
{
    help.showHelp(110);
    ui::TfrmHelp* first = window();
    // Closing the window does not end it: showIndex shows the same window again, now on the index.
    window()->close();
    help.showIndex();
    EXPECT_EQ(window(), first);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->currentPage(), url("index.html"));
}

} // namespace
