#include "NewBooks.h"

#include "AsideFile.h"
#include "DataLocation.h"
#include "Database.h"
#include "KillPoints.h"
#include "LockFile.h"
#include "SampleCompany.h"
#include "StoreError.h"
#include "WriterClaim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace maintenance {

namespace {

QString asideBooksPath(const QString& directory)
{
    return QDir(directory).filePath(
        u".Tamsel-" + QString::number(QRandomGenerator::global()->generate(), 36) + u".sqlite");
}

void removeAsideBooks(const QString& aside)
{
    QFile::remove(aside);
    QFile::remove(aside + u"-journal");
    QFile::remove(store::lockFilePathFor(aside));
}

// The books aside made empty and claimed by this run, so that another run knows them for its
// own and not for the leftovers of one that was killed. Closed when destroyed.
class ClaimedAsideBooks {
public:
    explicit ClaimedAsideBooks(const QString& directory)
    {
        for (int attempt = 0; m_fd < 0 && attempt < 20; ++attempt) {
            m_path = asideBooksPath(directory);
            m_fd = ::open(QFile::encodeName(m_path).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
            if (m_fd >= 0 && !core::claimFile(m_fd)) {
                ::close(m_fd); // taken by a run removing leftovers: not ours any more
                m_fd = -1;
            }
        }
        if (m_fd < 0)
            throw store::StoreError(
                store::StoreError::Kind::Other,
                QStringLiteral("Unable to create new books in %1: %2.")
                    .arg(QDir::toNativeSeparators(directory), core::systemReason(errno)));
    }
    ~ClaimedAsideBooks()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ClaimedAsideBooks(const ClaimedAsideBooks&) = delete;
    ClaimedAsideBooks& operator=(const ClaimedAsideBooks&) = delete;

    QString path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

// Books aside of runs that were killed: ".Tamsel-<random>.sqlite", its journal and lock file.
QStringList removeAbandonedBooks(const QString& directory)
{
    static const QRegularExpression names(QStringLiteral("^\\.Tamsel-[0-9a-z]+\\.sqlite$"));
    return core::removeAbandonedFiles(directory, names, [](const QString& aside) {
        return QStringList{aside + u"-journal", store::lockFilePathFor(aside)};
    });
}

} // namespace

std::optional<core::Problem> createBooks(const QString& directory, bool sample, const QDate& today,
                                         NewBooks& made)
{
    made.path = store::databasePathIn(directory);
    if (QFileInfo::exists(made.path))
        return core::Problem{QDir::toNativeSeparators(made.path) + u" already exists.", {}};
    if (!QDir().mkpath(directory))
        return core::Problem{
            u"Unable to create the directory " + QDir::toNativeSeparators(directory) + u".", {}};
    made.leftovers = removeAbandonedBooks(directory);
    const ClaimedAsideBooks claimed(directory);
    const QString aside = claimed.path();
    try {
        std::unique_ptr<store::Database> db = store::Database::create(aside);
        if (sample) {
            if (auto problem = createSampleCompany(*db, today)) {
                db.reset();
                removeAsideBooks(aside);
                return problem;
            }
        }
    } catch (const store::StoreError&) {
        removeAsideBooks(aside);
        throw;
    }
    core::killPoint(); // whole books beside the name they are to take
    // QFile::rename never replaces a file: books another run made meanwhile stay.
    const bool named = QFile::rename(aside, made.path);
    removeAsideBooks(aside);
    if (!named)
        return core::Problem{
            QDir::toNativeSeparators(made.path) +
                (QFileInfo::exists(made.path) ? u" already exists." : u" could not be written."),
            {}};
    core::syncFolder(directory);
    return std::nullopt;
}

} // namespace maintenance
