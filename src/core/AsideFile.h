#pragma once

// A file the program writes (a report, an export, a backup) is written beside its final name and
// renamed over it only when complete and on the disk, so no reader ever finds half a file and a
// failed or killed write leaves the previous file as it was.

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <memory>
#include <optional>

namespace core {

class AsideFile {
public:
    // mode: the permissions of the finished file; by default those of the file it replaces, or
    // those the process's umask gives a new file.
    explicit AsideFile(const QString& path, std::optional<mode_t> mode = std::nullopt);
    ~AsideFile(); // removes the unfinished file unless committed
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    // Creates the file aside, claimed by this writer until it is committed or dropped, and first
    // removes the files aside of earlier writes of the same file that no live writer claims
    // (left by a writer that was killed). False with errorText() when it cannot be made.
    bool open();
    // The names of the left-over files open() removed, for the writer to say so.
    QStringList removedLeftovers() const { return m_removedLeftovers; }
    // The file aside, for writers that want a device (QPdfWriter); a write error stays on it
    // and fails commit().
    QIODevice& device();
    // The path of the file aside, for writers that open it themselves (SQLite); commit() syncs
    // what they wrote.
    QString asidePath() const { return m_asidePath; }
    bool write(const QByteArray& bytes);

    // Flushes and syncs the file, renames it over the final name and syncs the folder. False
    // with errorText() when any step fails; the final name is then untouched.
    bool commit();
    // Drops the file aside.
    void discard();

    QString path() const { return m_path; }
    // "Unable to write '<path>': <the system's reason>."
    QString errorText() const { return m_error; }

private:
    bool fail(const QString& reason);

    QString m_path;
    QString m_asidePath;
    std::optional<mode_t> m_mode;
    int m_fd = -1;
    std::unique_ptr<QIODevice> m_device;
    QString m_error;
    QStringList m_removedLeftovers;
    bool m_committed = false;
};

// Makes a rename or a new file in `folder` durable. False with errno set when it cannot.
bool syncFolder(const QString& folder);

// "<reason>" of errno as the system words it.
QString systemReason(int error);

} // namespace core
