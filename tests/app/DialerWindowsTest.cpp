// The dialer in a running program: each Phone command and dial button hands its party to the
// dialer, whose OK writes the exact bytes to the serial port named in Tamsel.ini (a
// pseudo-terminal here), and Dialer Setup writing the port.

#include "Program.h"
#include "QtPrinters.h"

#include "DataLocation.h"
#include "Database.h"
#include "ListWindow.h"
#include "PseudoTerminal.h"
#include "Query.h"
#include "SampleCompany.h"
#include "ScriptedResponder.h"
#include "TfrmDialer.h"
#include "TfrmDialerSetup.h"
#include "TfrmSalesman.h"
#include "TfrmVendor.h"
#include "TfrmVendors.h"
#include "UrlOpener.h"
#include "WindowContext.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using ui::MessageButton;

namespace {

// Drops every URL, so nothing is opened during the run.
class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

void writeIni(const QString& programDirectory, const QByteArray& text)
{
    // WriteOnly truncates, so the file ends up holding exactly `text`. The ASSERT returns from
    // this function alone if the open fails.
    QFile ini(QDir(programDirectory).filePath("Tamsel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
}

QByteArray readIni(const QString& programDirectory)
{
    // A file that cannot be opened reads as an empty array.
    QFile ini(QDir(programDirectory).filePath("Tamsel.ini"));
    return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
}

// The sample company with a telephone number for a vendor, one of its contacts and a salesman;
// the dialer's port set to com3 on a pseudo-terminal.
struct Running {
    Running()
    {
        // The database is created under Data in the temporary directory. The inner block ends the
        // handle's scope before Program::start opens the same folder.
        data = QDir(dir.path()).filePath("Data");
        QDir().mkpath(data);
        {
            auto db = store::Database::create(store::databasePathIn(data));
            // Sample creation is expected to report nothing back (a false result).
            EXPECT_FALSE(maintenance::createSampleCompany(*db, QDate(2026, 12, 13)));
            // Only the vendor with the smallest ID gets a phone number; the contact added next
            // belongs to that same vendor.
            db->execute("UPDATE Vendor SET Phone = '555 123-4567' WHERE VendorID = "
                        "(SELECT MIN(VendorID) FROM Vendor)");
            db->execute("INSERT INTO VContact (VendorID, LastName, FirstName, BusinessPhone) "
                        "SELECT MIN(VendorID), 'Ames', 'Bea', '+1 (555) 010-0199' FROM Vendor");
            // Salesman 77 has only a second business number, with comma, W, star and hash, which
            // must reach the modem unchanged.
            db->execute("INSERT INTO Salesman (SalesmanID, LastName, FirstName, BusinessPhone2) "
                        "VALUES (77, 'Cole', 'Dan', '9,W555*70#')");
            // The document lists dial the party of their current row.
            db->execute("UPDATE Customer SET Phone = '(555) 765-4321' WHERE CustomerID = "
                        "(SELECT MAX(CustomerID) FROM ARInv)");
        }
        // The port name com3 is mapped to the pseudo-terminal's device path, so whatever is
        // dialled on com3 can be read from `modem`.
        writeIni(dir.path(), "[General]\nDialerPort=com3\nDialerDevice=" +
                                 modem.devicePath().toLocal8Bit() + "\n");
        app::StartOptions options;
        options.programDirectory = dir.path();
        options.responder = &responder;
        options.urlOpener = &urls;
        options.showSplash = false;
        options.screenScale = 1.0;
        options.today = QDate(2026, 12, 13);
        program = app::Program::start(options);
    }

    qint64 first(const char* sql)
    {
        // Steps to the first row without checking for one and returns column 0 as an integer.
        store::Query query = program->database().query(QString::fromLatin1(sql));
        query.next();
        return query.integer(0);
    }
    // The list's Phone command on the row of `key`, with the list's Outstanding view off so
    // that every row is there.
    void dialListRow(const char* list, qint64 key)
    {
        auto* window = qobject_cast<ui::ListWindow*>(program->registry().open(list));
        ASSERT_NE(window, nullptr);
        window->setOutstanding(false);
        // On failure, the list and key are printed with the assertion.
        ASSERT_TRUE(window->positionOn(key)) << list << ' ' << key;
        QAction* phone = window->action(ui::ListCommand::Phone);
        ASSERT_TRUE(phone->isEnabled());
        phone->trigger();
        window->hide(); // closing would offer to post the list's documents
    }
    app::TfrmDialer* dialer() const
    {
        // Null if the context's dialer is not a TfrmDialer.
        return dynamic_cast<app::TfrmDialer*>(program->windowContext().dialer);
    }
    // Runs `trigger`, which shows the dialer modally, and presses its OK; the text it showed.
    QString dialWith(const std::function<void()>& trigger)
    {
        QString shown;
        // The zero-time timer fires inside the modal loop that `trigger` starts. It reads the
        // phone label and clicks OK, which ends that loop so `trigger` returns with `shown`
        // filled.
        QTimer::singleShot(0, [this, &shown] {
            shown = dialer()->findChild<QLabel*>("lblPhone")->text();
            dialer()->okButton()->click();
        });
        trigger();
        return shown;
    }

    // Members are destroyed in reverse order, so the program goes before the responder, the
    // terminal and the temporary directory it uses.
    QTemporaryDir dir;
    QString data;
    testsupport::PseudoTerminal modem;
    testsupport::ScriptedResponder responder;
    NoUrls urls;
    std::unique_ptr<app::Program> program;
};

TEST(DialerWindows, EveryPhoneCommandAndDialButtonDialsItsPartyOnTheConfiguredPort)
{
    Running running;
    ASSERT_TRUE(running.modem.isOpen());
    ASSERT_NE(running.program, nullptr);
    ASSERT_NE(running.dialer(), nullptr);
    const qint64 vendorID = running.first("SELECT MIN(VendorID) FROM Vendor");
    const ui::WindowContext& context = running.program->windowContext();

    struct Case {
        const char* name;
        std::function<void(Running&)> trigger;
        QString shown;
        QByteArray dialled;
    };
    // An empty `shown` means the label text is not checked for that case.
    const Case cases[] = {
        {"the vendor list's Phone",
         [vendorID](Running& r) {
             auto* list = qobject_cast<ui::ListWindow*>(r.program->registry().open("frmVendors"));
             ASSERT_NE(list, nullptr);
             ASSERT_TRUE(list->positionOn(vendorID));
             QAction* phone = list->action(ui::ListCommand::Phone);
             ASSERT_TRUE(phone->isEnabled());
             phone->trigger();
             list->close();
         },
         "", "ATDT555 123-4567\r\n"},
        {"the vendor window's dial button",
         [vendorID, &context](Running&) {
             ap::TfrmVendor window(context, vendorID);
             ASSERT_TRUE(window.phoneButton()->isEnabled());
             window.phoneButton()->click();
             // Clearing the phone field must disable the dial button.
             window.phone()->clear();
             EXPECT_FALSE(window.phoneButton()->isEnabled());
         },
         "", "ATDT555 123-4567\r\n"},
        {"the vendor's contact grid Phone",
         [vendorID, &context](Running&) {
             ap::TfrmVendor window(context, vendorID);
             // The grid is reloaded so that the contact inserted before start-up is at row 0 when
             // it is made current.
             window.contactsTab()->reloadContacts();
             window.contactsTab()->contactGrid()->setCurrentIndex(
                 window.contactsTab()->contacts()->index(0, 0));
             window.contactsTab()->contactPhoneAction()->trigger();
         },
         "Phone 'Bea Ames'\nat +1 (555) 010-0199", "ATDT+1 (555) 010-0199\r\n"},
        {"the salesman window's Business 2 button",
         [&context](Running&) {
             reference::TfrmSalesman window(context, 77);
             auto* dial = window.findChild<QToolButton*>("btnDialBusinessPhone2");
             ASSERT_NE(dial, nullptr);
             // The inserted salesman has no home phone, so its button stays disabled.
             EXPECT_FALSE(window.findChild<QToolButton*>("btnDialHomePhone")->isEnabled());
             ASSERT_TRUE(dial->isEnabled());
             dial->click();
         },
         "Phone 'Dan Cole'\nat 9,W555*70#", "ATDT9,W555*70#\r\n"},
        {"the AP invoice list's Phone",
         [vendorID](Running& r) {
             const qint64 invoice = r.first("SELECT MIN(APInvoiceID) FROM APInv");
             // Checks that the first AP invoice belongs to the vendor with the number, so the
             // dialled bytes are that vendor's.
             ASSERT_EQ(r.first("SELECT VendorID FROM APInv WHERE APInvoiceID = "
                               "(SELECT MIN(APInvoiceID) FROM APInv)"),
                       vendorID);
             r.dialListRow("frmAPInvoices", invoice);
         },
         "", "ATDT555 123-4567\r\n"},
        {"the AR invoice list's Phone",
         [](Running& r) {
             // The latest invoice of the customer given a phone before start-up.
             r.dialListRow("frmARInvoices", r.first("SELECT MAX(ARInvoiceID) FROM ARInv WHERE "
                                                    "CustomerID = (SELECT MAX(CustomerID) "
                                                    "FROM ARInv)"));
         },
         "", "ATDT(555) 765-4321\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case clears earlier texts and queues one OK for the pick-up box.
        running.responder.clear();
        running.responder.expect({MessageButton::OK});
        const QString shown = running.dialWith([&] { c.trigger(running); });
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown, c.shown);
        }
        EXPECT_EQ(running.responder.texts(),
                  QStringList{"Pick up the phone.\rClick OK after dialing has completed."});
        // "ATHrn" is 5 bytes, read together with the dial string. For "ATDT555 123-4567\r\n" (18
        // bytes) that reads 23.
        EXPECT_EQ(running.modem.read(static_cast<int>(c.dialled.size()) + 5),
                  c.dialled + "ATH\r\n");
        EXPECT_FALSE(running.dialer()->isVisible());
    }
}

TEST(DialerWindows, TheVendorListShowsTheVendorsNameAndNumber)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    const qint64 vendorID = running.first("SELECT MIN(VendorID) FROM Vendor");
    store::Query name = running.program->database().query(
        "SELECT VendorName FROM Vendor WHERE VendorID = " + QString::number(vendorID));
    name.next();
    const QString vendorName = name.text(0);
    auto* list = qobject_cast<ui::ListWindow*>(running.program->registry().open("frmVendors"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->positionOn(vendorID));
    // Cancel dials nothing.
    QString shown;
    // Presses Cancel in place of OK, after reading the label that names the vendor.
    QTimer::singleShot(0, [&] {
        shown = running.dialer()->findChild<QLabel*>("lblPhone")->text();
        running.dialer()->findChild<QPushButton*>("btnCancel")->click();
    });
    list->action(ui::ListCommand::Phone)->trigger();
    EXPECT_EQ(shown, u"Phone '" + vendorName + u"'\nat 555 123-4567");
    EXPECT_TRUE(running.responder.shown().isEmpty());
    // A vendor without a number has no Phone command.
    const qint64 other = running.first("SELECT MAX(VendorID) FROM Vendor");
    ASSERT_NE(other, vendorID);
    ASSERT_TRUE(list->positionOn(other));
    EXPECT_FALSE(list->action(ui::ListCommand::Phone)->isEnabled());
    list->close();
    // Cancel sent nothing: the next dial is the first thing the modem reads.
    running.responder.expect({MessageButton::OK});
    running.dialWith([&] { running.dialer()->dial({"Test", "1"}, nullptr); });
    // "ATDT1\r\n" (7 bytes) plus "ATH\r\n" (5) is 12. Reading exactly these first proves Cancel
    // wrote nothing before them.
    EXPECT_EQ(running.modem.read(12), QByteArray("ATDT1\r\nATH\r\n"));
}

TEST(DialerWindows, ARefusedNumberOrAMissingPortIsSaidAndNothingIsSent)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    running.responder.expect({MessageButton::OK});
    // A number with an extension is refused with a box before anything is written.
    running.dialWith([&] { running.dialer()->dial({"Extension", "555-1234 x12"}, nullptr); });
    EXPECT_EQ(running.responder.texts(), QStringList{"Unable to dial number."});

    // An empty number: nothing is dialled and nothing is said.
    running.responder.clear();
    // No OK is queued, so no box may appear for an empty number.
    running.dialWith([&] { running.dialer()->dial({"Nobody", ""}, nullptr); });
    EXPECT_TRUE(running.responder.shown().isEmpty());

    running.responder.expect({MessageButton::OK});
    running.dialWith([&] { running.dialer()->dial({"Test", "2"}, nullptr); });
    EXPECT_EQ(running.modem.read(12), QByteArray("ATDT2\r\nATH\r\n"));

    // Rewritten after start-up, with com2 pointing at a path that does not exist. The dial that
    // follows reads the new port, and the box names it upper-cased.
    writeIni(running.dir.path(), "[General]\nDialerPort=com2\nDialerDevice=" +
                                     QDir(running.dir.path()).filePath("none").toLocal8Bit() +
                                     "\n");
    running.responder.clear();
    running.responder.expect({MessageButton::OK});
    running.dialWith([&] { running.dialer()->dial({"Test", "3"}, nullptr); });
    EXPECT_EQ(running.responder.texts(), QStringList{"Unable to open COM2"});
}

TEST(DialerWindows, SetupPresetsThePortAndWritesTheChoiceOnlyOnOk)
{
    QTemporaryDir dir;
    // A hand-written comment and a second key, both of which must survive a save.
    writeIni(dir.path(), "; by hand\n[General]\nDialerPort=com3\nSystem=AP\n");
    {
        // "com3" checks button 3. A value matching no port, such as "modem", checks none, and
        // chosenPort is then empty.
        app::TfrmDialerSetup setup("com3");
        EXPECT_EQ(setup.windowTitle(), "Dialer Setup");
        EXPECT_TRUE(setup.portButton(3)->isChecked());
        EXPECT_EQ(setup.chosenPort(), "com3");
        setup.portButton(2)->setChecked(true);
        EXPECT_FALSE(setup.portButton(3)->isChecked());
        EXPECT_EQ(setup.chosenPort(), "com2");
    }
    {
        app::TfrmDialerSetup setup("modem");
        for (int port = 1; port <= 4; ++port)
            EXPECT_FALSE(setup.portButton(port)->isChecked());
        EXPECT_EQ(setup.chosenPort(), "");
    }

    testsupport::ScriptedResponder responder;
    ui::Messages messages(&responder);
    app::ProgramSettings settings(dir.path());
    app::TfrmDialer dialer(messages, settings);
    // The same zero-time timer pattern runs inside showSetup's modal loop. It picks `port`, then
    // presses the named button.
    const auto runSetup = [&](const char* button, int port) {
        QTimer::singleShot(0, [&] {
            auto* setup = dialer.findChild<app::TfrmDialerSetup*>();
            ASSERT_NE(setup, nullptr);
            setup->portButton(port)->setChecked(true);
            setup->findChild<QPushButton*>(button)->click();
        });
        dialer.showSetup();
    };
    runSetup("btnCancel", 1);
    // Cancel leaves the file byte for byte as it was, even though port 1 was picked.
    EXPECT_EQ(readIni(dir.path()), "; by hand\n[General]\nDialerPort=com3\nSystem=AP\n");
    runSetup("btnOK", 4);
    const QByteArray written = readIni(dir.path());
    // OK writes com4 and keeps the comment and the other key.
    EXPECT_TRUE(written.contains("\nDialerPort=com4\n")) << written.constData();
    EXPECT_TRUE(written.contains("; by hand") && written.contains("\nSystem=AP\n"))
        << written.constData();
}

} // namespace
