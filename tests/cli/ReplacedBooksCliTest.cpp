// A posting run started while another workstation packs or imports the books waits for them;
// the pack or the import puts new books in place of the file the run opened, and the run then
// posts into the new books, never into the file that was replaced (which SQLite refuses as "a
// readonly database").

#include "CliRun.h"
#include "DataLocation.h"
#include "Database.h"
#include "Query.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

CliRun cli(const QStringList& arguments)
{
    return testsupport::runProgram(QStringLiteral(TAMSEL_CLI_PATH), arguments, 60000);
}

// Whether process `pid` has the file `path` open: the moment it has opened the books it is
// waiting for.
bool hasFileOpen(qint64 pid, const QString& path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::System | QDir::Files)) {
        if (descriptor.symLinkTarget() == wanted)
            return true;
    }
    return false;
}

qint64 unpostedAPInvoices(const QString& data)
{
    auto db = store::Database::open(store::databasePathIn(data));
    store::Query count =
        db->query(QStringLiteral("SELECT count(*) FROM APInv WHERE COALESCE(Posted, 0) = 0"));
    return count.next() ? count.integer(0) : -1;
}

} // namespace

TEST(ReplacedBooks, ARunThatWaitedOnAPackOrAnImportPostsIntoTheNewBooks)
{
    for (const QString& kind : {QStringLiteral("pack"), QStringLiteral("import")}) {
        SCOPED_TRACE(kind.toStdString());
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Books"));
        const QString old = dir.filePath(QStringLiteral("DataOld"));
        ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), data}).exitCode, 0);
        ASSERT_EQ(cli({QStringLiteral("init"), QStringLiteral("--sample"), old}).exitCode, 0);
        ASSERT_GT(unpostedAPInvoices(data), 0);
        const QString books = store::databasePathIn(data);

        QProcess swapper;
        swapper.start(QStringLiteral(BOOKS_SWAPPER_PATH),
                      kind == u"pack" ? QStringList{data, kind} : QStringList{data, kind, old});
        ASSERT_TRUE(swapper.waitForReadyRead(30000));
        ASSERT_EQ(swapper.readLine().trimmed(), QByteArray("ready"));

        QProcess run;
        run.start(QStringLiteral(TAMSEL_CLI_PATH),
                  {QStringLiteral("--data"), data, QStringLiteral("--wait"), QStringLiteral("600"),
                   QStringLiteral("post"), QStringLiteral("ap-invoices")});
        ASSERT_TRUE(run.waitForStarted(30000));
        while (!hasFileOpen(run.processId(), books)) {
            ASSERT_FALSE(run.waitForFinished(10))
                << "the run did not wait for the books: " << run.readAllStandardError().constData();
        }

        swapper.write("go\n");
        ASSERT_TRUE(swapper.waitForReadyRead(120000));
        EXPECT_EQ(swapper.readLine().trimmed(), QByteArray("done"));
        swapper.closeWriteChannel();
        ASSERT_TRUE(swapper.waitForFinished(30000));

        ASSERT_TRUE(run.waitForFinished(120000));
        const QString err = QString::fromUtf8(run.readAllStandardError());
        EXPECT_EQ(run.exitCode(), 0) << qPrintable(err);
        EXPECT_FALSE(err.contains(u"readonly")) << qPrintable(err);
        EXPECT_TRUE(run.readAllStandardOutput().startsWith("Posted "));
        EXPECT_EQ(unpostedAPInvoices(data), 0);
        const CliRun check = cli({QStringLiteral("--data"), data, QStringLiteral("check")});
        EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
    }
}
