/*
 * Tests AsideFile, which writes a file's new contents under another name in the same folder and
 * replaces the real file only on commit. Each test makes a temporary folder and drives open, write
 * and commit in that order. It then checks contents, permission bits and the folder listing
 * through the helpers below. A writer destroyed before commit, or a call to discard, leaves the
 * old file as it was. Failures come back through errorText with the path and the system's reason.
 * A process-wide file size limit makes writes fail at a known byte, as on a full disk.
 */
#include "AsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

using core::AsideFile;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as the marker text, so a comparison fails showing that
    // marker rather than empty contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // The file type bits are masked off, keeping the permission, setuid, setgid and sticky bits,
    // so the result compares directly with a value like 0640.
    return info.st_mode & 07777;
}

QStringList filesIn(const QString& directory)
{
    // Hidden files are listed because the files aside begin with a dot. Sorting by name lets the
    // result compare with a sorted QStringList.
    return QDir(directory).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The process may write no file larger than `bytes` while it lives: a full disk that strikes at
// a known byte. A write past it fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // SIGXFSZ is ignored before the limit is set; otherwise going past RLIMIT_FSIZE would end
        // the test process instead of failing the write.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit is lowered, and the hard limit is kept, so the destructor can raise
        // the soft limit back.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The old limit comes back before the old handler does, so no write in between can go past the
    // limit and raise a signal that would end the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(AsideFile, TheFileAppearsWholeOnCommitAndTheOldOneStaysUntilThen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.csv"));
    writeFile(path, "old\n");
    ::chmod(QFile::encodeName(path).constData(), 0640);

    // The mode 0640 set on the old file is the one commit must carry over to the file that
    // replaces it.
    AsideFile file(path);
    ASSERT_TRUE(file.open()) << file.errorText().toStdString();
    ASSERT_TRUE(file.write("new, "));
    ASSERT_TRUE(file.write(QByteArray(1 << 20, 'x')));
    // After a megabyte has been written, the target still holds the old bytes, so the writes went
    // somewhere else.
    EXPECT_EQ(contentsOf(path), QByteArray("old\n")) << "replaced before it was complete";
    ASSERT_TRUE(file.commit()) << file.errorText().toStdString();

    EXPECT_EQ(contentsOf(path), QByteArray("new, ") + QByteArray(1 << 20, 'x'));
    EXPECT_EQ(modeOf(path), mode_t{0640}) << "the replaced file's mode is kept";
    // Only the target is left after commit; no file aside remains in the folder.
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("report.csv")});
}

TEST(AsideFile, ALinkStaysALinkAndItsFileIsReplaced)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("reports/march.csv"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("reports"))));
    writeFile(target, "old");
    const QString link = dir.filePath(QStringLiteral("latest.csv"));
    // The path handed to AsideFile is a symbolic link. Commit must write through to the linked
    // file rather than put a plain file where the link was.
    ASSERT_TRUE(QFile::link(target, link));
    AsideFile file(link);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new"));
    ASSERT_TRUE(file.commit()) << file.errorText().toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(target), QByteArray("new"));
}

TEST(AsideFile, AFileLeftUncommittedIsRemovedAndTheOldOneKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    writeFile(path, "old");
    {
        // Leaving this scope destroys the writer without a commit.
        AsideFile file(path, 0600);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half"));
    }
    EXPECT_EQ(contentsOf(path), QByteArray("old"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("report.pdf")});

    // There is no file at this path yet. Open and commit with nothing written create it, with the
    // mode given to the constructor.
    AsideFile fresh(dir.filePath(QStringLiteral("backup.sqlite")), 0600);
    ASSERT_TRUE(fresh.open());
    ASSERT_TRUE(fresh.commit());
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("backup.sqlite"))), mode_t{0600});
}

TEST(AsideFile, AFullDiskIsReportedWithTheFileAndTheReasonAndChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vouchers.csv"));
    writeFile(path, "previous\n");
    AsideFile file(path);
    ASSERT_TRUE(file.open());
    bool written = true;
    {
        // The writes try to put 8 × 32 KiB = 256 KiB under a 64 KiB cap. The loop stops at the
        // first failed write, so commit is tried only when every write reported success.
        const FileSizeLimit limit(64 * 1024);
        // Some of it fits; the rest fails on the way or when the last of it is flushed.
        for (int i = 0; i < 8 && written; ++i)
            written = file.write(QByteArray(32 * 1024, 'x'));
        // Whether the failure comes at a write or at the final flush in commit, written ends
        // false.
        written = written && file.commit();
    }
    EXPECT_FALSE(written);
    // The message names the target path in native separators, not the path aside, and ends with
    // the system's text for EFBIG.
    EXPECT_EQ(file.errorText(),
              u"Unable to write '" + QDir::toNativeSeparators(path) + u"': File too large.");
    EXPECT_EQ(contentsOf(path), QByteArray("previous\n"));
    // Discard after the failure removes the partial file aside and leaves only the untouched
    // original.
    file.discard();
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("vouchers.csv")});
}

TEST(AsideFile, AFolderThatCannotTakeTheFileIsNamedInTheError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/report.csv"));
    AsideFile file(path);
    EXPECT_FALSE(file.open());
    // The missing folder makes open fail before any write, and the error names the target path.
    EXPECT_EQ(file.errorText(), QString(u"Unable to write '" + QDir::toNativeSeparators(path) +
                                        u"': No such file or directory."));
}

// A writer killed part-way leaves its file aside, and its journal when SQLite wrote it. The next
// write of the same file removes them and names them; a file aside that a live writer holds, and
// the files aside of other names, stay.
TEST(AsideFile, TheNextWriteOfAFileRemovesWhatKilledWritesOfItLeft)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.csv"));
    AsideFile live(path);
    ASSERT_TRUE(live.open());
    // The live writer's name aside is not fixed, so it is read back here for the final listing.
    const QString liveName = QFileInfo(live.asidePath()).fileName();
    // These names follow the shape the next writer of report.csv treats as left over: a dot, the
    // file name, a tag and .part, with or without -journal.
    writeFile(dir.filePath(QStringLiteral(".report.csv.k3x9.part")), "half a report");
    writeFile(dir.filePath(QStringLiteral(".report.csv.k3x9.part-journal")), "journal");
    writeFile(dir.filePath(QStringLiteral(".report.csv.q7.part")), "another half");
    writeFile(dir.filePath(QStringLiteral(".other.csv.k3x9.part")), "another file's");
    // A longer file name and another file's name share the tag or the prefix, yet neither may be
    // taken as a leftover of report.csv.
    writeFile(dir.filePath(QStringLiteral(".report.csv.old.k3x9.part")), "a longer name's");

    AsideFile next(path);
    ASSERT_TRUE(next.open());
    // Only the three leftovers of this file are removed and reported, in name order; the live
    // writer's file aside is not among them.
    EXPECT_EQ(next.removedLeftovers(),
              (QStringList{".report.csv.k3x9.part", ".report.csv.k3x9.part-journal",
                           ".report.csv.q7.part"}));
    ASSERT_TRUE(next.write("whole\n"));
    ASSERT_TRUE(next.commit());
    QStringList staying{".other.csv.k3x9.part", liveName, ".report.csv.old.k3x9.part",
                        "report.csv"};
    staying.sort();
    EXPECT_EQ(filesIn(dir.path()), staying);
    ASSERT_TRUE(live.write("also whole\n"));
    // The live writer commits after the second one, so its contents are the ones that end up in
    // place.
    EXPECT_TRUE(live.commit()) << "the live writer's file was left to it";
    EXPECT_EQ(contentsOf(path), QByteArray("also whole\n"));
}

} // namespace
