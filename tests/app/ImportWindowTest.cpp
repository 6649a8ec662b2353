// The import window in a running program: its rights, the question before anything happens, the
// closing message, and the books, company name and security switch afterwards.

#include "Program.h"
#include "QtPrinters.h"

#include "DataLocation.h"
#include "Database.h"
#include "KilledRuns.h"
#include "LastKillPoint.h"
#include "Query.h"
#include "SampleCompany.h"
#include "ScriptedResponder.h"
#include "TfrmImport.h"
#include "TfrmTamsel.h"
#include "UrlOpener.h"
#include "UserRecords.h"
#include "UsersIni.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using ui::MessageButton;

namespace {

class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

// The sample company running, and the previous version's books in DataOld beside the program:
// every table there, under another company name.
struct Running {
    // importKilledOnceDone: an import of DataOld run by tamsel-cli before the start, and killed
    // at its last kill point, once the new books were in place.
    explicit Running(const QString& user = {}, const QSet<QString>& rights = {},
                     bool importKilledOnceDone = false)
    {
        data = QDir(dir.path()).filePath("Data");
        QDir().mkpath(data);
        const QString old = QDir(dir.path()).filePath("DataOld");
        QDir().mkpath(old);
        {
            auto db = store::Database::create(store::databasePathIn(data));
            EXPECT_FALSE(maintenance::createSampleCompany(*db, QDate(2026, 12, 13)));
            if (!user.isEmpty()) {
                EXPECT_FALSE(security::saveUser(*db, {user, {}, rights}, "pw", std::nullopt));
                EXPECT_TRUE(security::writeSecurityOn(data, true));
            }
            auto previous = store::Database::create(store::databasePathIn(old));
            EXPECT_FALSE(maintenance::createSampleCompany(*previous, QDate(2026, 12, 13)));
            previous->execute("UPDATE Company SET CompanyName = 'Old Books Ltd'");
        }
        if (importKilledOnceDone) {
            killImportOnceDone(old);
            responder.expect({MessageButton::OK}); // what became of it
        }
        app::StartOptions options;
        options.programDirectory = dir.path();
        options.responder = &responder;
        options.urlOpener = &urls;
        options.showSplash = false;
        options.screenScale = 1.0;
        options.today = QDate(2026, 12, 13);
        options.askLogin = [user](const QString&, const QString&) {
            return std::optional<app::LoginEntry>({user, "pw"});
        };
        program = app::Program::start(options);
    }

    void killImportOnceDone(const QString& old)
    {
        const auto importKilledAt = [&old](const QString& books, int point) {
            QProcess import;
            testsupport::startKilledAt(
                import, QStringLiteral(TAMSEL_CLI_PATH),
                {QStringLiteral("--data"), books, QStringLiteral("import"), old}, point);
            import.waitForFinished(120000);
            return testsupport::diedAtItsKillPoint(import);
        };
        int runs = 0;
        const int last = testsupport::lastKillPoint([&](int point) {
            const QString books = QDir(dir.path()).filePath(QStringLiteral("Probe%1").arg(++runs));
            QDir().mkpath(books);
            QFile::copy(store::databasePathIn(data), store::databasePathIn(books));
            return importKilledAt(books, point);
        });
        EXPECT_TRUE(importKilledAt(data, last)) << "the import was killed";
    }

    QString companyName()
    {
        store::Query query = program->database().query("SELECT CompanyName FROM Company");
        return query.next() ? query.text(0) : QString();
    }
    // Opens the import window and presses its OK.
    void importWithOk()
    {
        QTimer::singleShot(0, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<app::TfrmImport*>(window))
                    dialog->findChild<QPushButton*>("btnOK")->click();
            }
        });
        program->registry().open("frmImport");
    }

    QTemporaryDir dir;
    QString data;
    testsupport::ScriptedResponder responder;
    NoUrls urls;
    std::unique_ptr<app::Program> program;
};

TEST(ImportWindow, ImportsTheBooksOfDataOldAfterTheQuestion)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    running.responder.expect({MessageButton::OK, MessageButton::OK});
    running.importWithOk();
    ASSERT_EQ(running.responder.shown().size(), 2);
    const ui::MessageBox& question = running.responder.shown().at(0);
    EXPECT_EQ(question.text, "This will delete all existing data...\rDo you want to continue?");
    EXPECT_EQ(question.caption, "Tamsel Professional");
    EXPECT_EQ(question.icon, ui::MessageIcon::Warning);
    EXPECT_EQ(question.defaultButton, MessageButton::Cancel);
    const QString old = QDir(running.dir.path()).filePath("DataOld");
    const QString closing = running.responder.shown().at(1).text;
    EXPECT_TRUE(closing.startsWith(u"Data imported from " + old +
                                   u".\rThe books as they were are kept in " + running.data +
                                   u"/backup-before-import-"))
        << closing.toStdString();
    EXPECT_EQ(running.companyName(), "Old Books Ltd");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ImportWindow, CancelOnTheQuestionOrAnotherWindowOpenChangesNothing)
{
    Running running;
    ASSERT_NE(running.program, nullptr);
    running.responder.expect({MessageButton::Cancel});
    running.importWithOk();
    EXPECT_EQ(running.responder.texts(),
              QStringList{"This will delete all existing data...\rDo you want to continue?"});
    EXPECT_EQ(running.companyName(), "Sample Data");

    QWidget* vendors = running.program->registry().open("frmVendors");
    ASSERT_NE(vendors, nullptr);
    running.responder.clear();
    running.responder.expect({MessageButton::OK, MessageButton::OK});
    running.importWithOk();
    EXPECT_EQ(running.responder.texts(),
              (QStringList{"This will delete all existing data...\rDo you want to continue?",
                           "All forms must be closed before running this option"}));
    EXPECT_EQ(running.companyName(), "Sample Data");
    vendors->close();
}

// The import was killed once its books were in place: the program's next start says it is
// done, with its closing message, and runs on the new books.
TEST(ImportWindow, AnImportKilledAfterReplacingTheBooksIsToldDoneAtTheNextStart)
{
    Running running({}, {}, true);
    ASSERT_NE(running.program, nullptr);
    ASSERT_EQ(running.responder.shown().size(), 1);
    const ui::MessageBox& told = running.responder.shown().at(0);
    const QString old = QDir(running.dir.path()).filePath("DataOld");
    EXPECT_TRUE(told.text.startsWith(
        u"The import that was running when its program stopped had already put the new books "
        u"in place: it is done.\rData imported from " +
        old + u".\rThe books as they were are kept in " + running.data + u"/backup-before-import-"))
        << told.text.toStdString();
    EXPECT_EQ(told.icon, ui::MessageIcon::Information);
    EXPECT_EQ(running.companyName(), "Old Books Ltd");
}

TEST(ImportWindow, TheImportRightAloneIsNotEnough)
{
    Running running("anna", {"Import"});
    ASSERT_NE(running.program, nullptr);
    running.responder.expect({MessageButton::OK});
    running.program->registry().open("frmImport");
    EXPECT_EQ(running.responder.texts(), QStringList{"anna is not allowed access to Security."});
    EXPECT_EQ(running.companyName(), "Sample Data");
}

} // namespace
