// A workstation that dies in the middle of an import, at its kill points (core/KillPoints.h): at
// the last, once the new books are in place, the next start of tamsel-cli tells the import as
// done, once; at the one before, the books and Users.ini are as they were and the next start
// says so. Either way the earlier backups stay, and an import run again to its end keeps one of
// its own.

#include "CliRun.h"
#include "DataLocation.h"
#include "Database.h"
#include "KilledRuns.h"
#include "LastKillPoint.h"
#include "Query.h"
#include "SampleCompany.h"
#include "UsersIni.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

CliRun cli(const QStringList& arguments)
{
    return testsupport::runProgram(QStringLiteral(TAMSEL_CLI_PATH), arguments, 120000);
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The sample company's books, and a previous version's with a company, a user and the security
// switch on. Each run starts on a copy of the sample's books made once.
class KilledImport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        QDir().mkpath(sampleBooks());
        QDir().mkpath(source());
        auto db = store::Database::create(store::databasePathIn(sampleBooks()));
        ASSERT_EQ(maintenance::createSampleCompany(*db, QDate(2026, 1, 1)), std::nullopt);
        auto old = store::Database::createScratch(QDir(source()).filePath("Tamsel.sqlite"));
        old->execute("CREATE TABLE Company (CompanyNo, CompanyName);"
                     "INSERT INTO Company VALUES (1, 'Old Books Ltd');"
                     "CREATE TABLE Users (UserName, Password, Security);"
                     "INSERT INTO Users VALUES ('anna', 'secret', 1);");
        QFile ini(QDir(source()).filePath("Users.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nSecurity=1\n");
        ini.close();
        // The last kill point of a whole import, once the new books are in place.
        int runs = 0;
        s_lastPoint = testsupport::lastKillPoint([&runs](int point) {
            const QString data = s_dir->filePath(QStringLiteral("Probe%1").arg(++runs));
            freshBooks(data);
            return importKilledAt(data, point);
        });
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    static QString sampleBooks() { return s_dir->filePath("Sample"); }
    static QString source() { return s_dir->filePath("DataOld"); }
    static void freshBooks(const QString& data)
    {
        QDir().mkpath(data);
        QFile::copy(store::databasePathIn(sampleBooks()), store::databasePathIn(data));
    }
    // True when the import died at the point.
    static bool importKilledAt(const QString& data, int point)
    {
        QProcess process;
        testsupport::startKilledAt(
            process, QStringLiteral(TAMSEL_CLI_PATH),
            {QStringLiteral("--data"), data, QStringLiteral("import"), source()}, point);
        process.waitForFinished(120000);
        return testsupport::diedAtItsKillPoint(process);
    }

    void SetUp() override { freshBooks(data); }

    CliRun check() { return cli({QStringLiteral("--data"), data, QStringLiteral("check")}); }
    QString companyName()
    {
        auto db = store::Database::open(store::databasePathIn(data));
        store::Query company = db->query("SELECT CompanyName FROM Company");
        return company.next() ? company.text(0) : QString();
    }
    QStringList backups() const
    {
        return QDir(data).entryList({QStringLiteral("backup-before-import*")}, QDir::Dirs,
                                    QDir::Name);
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline int s_lastPoint = 0;
    QTemporaryDir dir;
    const QString data = dir.filePath("Books");
};

TEST_F(KilledImport, AfterTheBooksWereReplacedTheNextStartTellsItDone)
{
    ASSERT_GT(s_lastPoint, 1);
    ASSERT_TRUE(importKilledAt(data, s_lastPoint));
    EXPECT_EQ(companyName(), "Old Books Ltd");
    ASSERT_EQ(backups().size(), 1);
    const QString backup = QDir(data).filePath(backups().constFirst());

    const CliRun told = check();
    EXPECT_EQ(told.exitCode, 0) << told.err.toStdString();
    EXPECT_TRUE(told.out.startsWith(
        u"The import that was running when its program stopped had already put the new books "
        u"in place: it is done.\nData imported from " +
        source() + u".\nThe books as they were are kept in " + backup + u"."))
        << told.out.toStdString();
    EXPECT_TRUE(security::readSecurityOn(data)) << "the source's switch came with its users";
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"Tamsel.lck", "Tamsel.sqlite", "Users.ini"}))
        << "nothing of the import is left beside the books";

    const CliRun again = check();
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_FALSE(again.out.contains(u"import")) << "told once: " << again.out.toStdString();

    // The natural next step, the import run again, keeps the first backup beside its own.
    const CliRun rerun = cli({QStringLiteral("--data"), data, QStringLiteral("import"), source()});
    EXPECT_EQ(rerun.exitCode, 0) << rerun.err.toStdString();
    ASSERT_EQ(backups().size(), 2);
    auto first = store::Database::open(store::databasePathIn(backup));
    store::Query company = first->query("SELECT CompanyName FROM Company");
    ASSERT_TRUE(company.next());
    EXPECT_EQ(company.text(0), "Sample Data") << "the books from before any import";
}

TEST_F(KilledImport, BeforeTheBooksWereReplacedNothingChanged)
{
    const QByteArray books = fileHash(store::databasePathIn(data));
    // The point before the last: the new books whole, the security switch written.
    ASSERT_TRUE(importKilledAt(data, s_lastPoint - 1));
    EXPECT_EQ(fileHash(store::databasePathIn(data)), books);

    const CliRun told = check();
    EXPECT_EQ(told.exitCode, 0) << told.err.toStdString();
    EXPECT_TRUE(told.out.startsWith(u"An import was stopped before it put the new books in "
                                    u"place: the books are as they were.\n"))
        << told.out.toStdString();
    EXPECT_FALSE(QFile::exists(security::usersIniPath(data))) << "Users.ini as it was: none";
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"Tamsel.lck", "Tamsel.sqlite"}))
        << "the new books made aside are gone";
    EXPECT_EQ(companyName(), "Sample Data");
}

} // namespace
