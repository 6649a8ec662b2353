#pragma once

// A file being written carries its writer's claim: an open-file-description lock on its first
// byte, which the system drops when the writer ends, however it ends. A partial file that nobody
// claims was left by a writer that was killed, and the next writer of its kind removes it.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// Claims the open file `fd` for as long as it stays open; false when another writer holds it,
// or when a writer cleaning up has taken it to remove it (the file is then not the caller's).
bool claimFile(int fd);

// Whether a live writer claims the file at `path`.
bool isClaimed(const QString& path);

// Removes the files of `folder` whose whole names match `names` and that no live writer claims,
// each with its companions (`companionsOf(path)`: a journal, a lock file). Each is claimed
// before it goes, so a writer that has just made it and not yet claimed it gives it up. Returns
// the names of the files removed, companions included, in the order removed.
QStringList
removeAbandonedFiles(const QString& folder, const QRegularExpression& names,
                     const std::function<QStringList(const QString&)>& companionsOf = {});

// "Removed what a backup that was cut short left behind: .Tamsel.sqlite.k3x9.part." `writer`
// names the kind of writer ("a backup", "a report", "an init").
QString leftoversRemovedText(const QStringList& names, const QString& writer);

} // namespace core
