#pragma once

// One key of a settings file (Tamsel.ini, Users.ini) set in the file's own text, every other byte
// kept: its line endings (CRLF or LF), blank lines, comments, and the order and spelling of what
// was written by hand. Sections and keys match as the settings reader matches them: ignoring case
// and the blanks around them.

#include <QByteArray>
#include <QString>

namespace core {

// The text with `key`=`value` in [`section`]: every line of the key in that section is rewritten;
// a key that is not there goes after the section's last entry; a section that is not there is
// added at the end. A new file's lines end as the system's do.
QByteArray withIniValue(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                        const QByteArray& value);

// Reads the file (a missing one is empty), sets the key and, when that changed anything, writes
// the file aside and renames it into place. False with `error` ("Unable to read/write '<path>':
// <reason>.") when it cannot.
bool writeIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                   const QByteArray& value, QString* error = nullptr);

} // namespace core
