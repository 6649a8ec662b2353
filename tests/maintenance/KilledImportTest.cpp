// A workstation that dies in the middle of an import, at counted steps of its run: once the new
// books are in place, the next start of tamsel-cli tells the import as done, once; just before,
// the books and Users.ini are as they were and the next start says so. Either way the earlier
// backups stay, and an import run again to its end keeps one of its own.

#include "DataLocation.h"
#include "Database.h"
#include "Import.h"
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

struct ProcessRun {
    int exitCode = -1; // -1: killed
    QString out;
    QString err;
};

ProcessRun runProcess(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class KilledImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(data);
        QDir().mkpath(source);
        auto db = store::Database::create(store::databasePathIn(data));
        ASSERT_EQ(maintenance::createSampleCompany(*db, QDate(2026, 1, 1)), std::nullopt);
        auto old = store::Database::createScratch(QDir(source).filePath("Tamsel.sqlite"));
        old->execute("CREATE TABLE Company (CompanyNo, CompanyName);"
                     "INSERT INTO Company VALUES (1, 'Old Books Ltd');"
                     "CREATE TABLE Users (UserName, Password, Security);"
                     "INSERT INTO Users VALUES ('anna', 'secret', 1);");
        QFile ini(QDir(source).filePath("Users.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nSecurity=1\n");
    }

    ProcessRun importKilledAt(int step)
    {
        return runProcess(QStringLiteral(IMPORT_PROCESS_PATH),
                          {data, source, QString::number(step)});
    }
    ProcessRun cliCheck()
    {
        return runProcess(QStringLiteral(TAMSEL_CLI_PATH),
                          {QStringLiteral("--data"), data, QStringLiteral("check")});
    }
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

    QTemporaryDir dir;
    const QString data = dir.filePath("Books");
    const QString source = dir.filePath("DataOld");
};

TEST_F(KilledImport, AfterTheBooksWereReplacedTheNextStartTellsItDone)
{
    const ProcessRun killed = importKilledAt(maintenance::importSteps());
    ASSERT_EQ(killed.exitCode, -1) << "killed at the last step: " << killed.err.toStdString();
    EXPECT_EQ(companyName(), "Old Books Ltd");
    ASSERT_EQ(backups().size(), 1);
    const QString backup = QDir(data).filePath(backups().constFirst());

    const ProcessRun told = cliCheck();
    EXPECT_EQ(told.exitCode, 0) << told.err.toStdString();
    EXPECT_TRUE(told.out.startsWith(
        u"The import that was running when its program stopped had already put the new books "
        u"in place: it is done.\nData imported from " +
        source + u".\nThe books as they were are kept in " + backup + u"."))
        << told.out.toStdString();
    EXPECT_TRUE(security::readSecurityOn(data)) << "the source's switch came with its users";

    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"Tamsel.lck", "Tamsel.sqlite", "Users.ini"}))
        << "nothing of the import is left beside the books";

    const ProcessRun again = cliCheck();
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_FALSE(again.out.contains(u"import")) << "told once: " << again.out.toStdString();

    // The natural next step, the import run again, keeps the first backup beside its own.
    const ProcessRun rerun = importKilledAt(0);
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
    // The security switch is written just before the books are replaced.
    const ProcessRun killed = importKilledAt(maintenance::importSteps() - 1);
    ASSERT_EQ(killed.exitCode, -1) << killed.err.toStdString();
    EXPECT_EQ(fileHash(store::databasePathIn(data)), books);

    const ProcessRun told = cliCheck();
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
