#pragma once

// What an import leaves beside the books while it puts the new ones in their place: which file
// the new books are, the security switch it sets with the Users.ini it replaces, and its closing
// message. An import killed after the new books took their place is then told as done at the
// next start of either program, and one killed before leaves Users.ini as it was.

#include <QJsonValue>
#include <QString>

#include <optional>

namespace maintenance {

class ImportNote {
public:
    struct Contents {
        QString newBooks;                   // the new books, complete, under their scratch name
        std::optional<bool> securitySwitch; // what the import writes into Users.ini, if anything
        QString closingMessage;
    };

    // Written to disk before anything of the company changes, and held by this run until it is
    // destroyed (a note nobody holds was left by a run that was killed). Throws
    // ImportSourceError when it cannot be written.
    ImportNote(const QString& dataDirectory, const Contents& contents);
    ~ImportNote(); // removes the note: the run has told its end, or changed nothing
    ImportNote(const ImportNote&) = delete;
    ImportNote& operator=(const ImportNote&) = delete;

    // Users.ini as it was when the note was written, for a run that fails before its books take
    // the place of the old ones.
    void putBackUsersIni() const;
    // Whether the new books have taken the place of the old ones.
    bool booksReplaced() const;

private:
    QString m_dataDirectory;
    QString m_path;
    QString m_newBooks; // the new books' identity
    bool m_securitySwitched = false;
    QJsonValue m_previousUsersIni;
    int m_fd = -1;
};

// Finishes what a killed import left undone and says what became of it: done (its Users.ini
// switch written, its closing message told) when its books had taken the place of the old ones,
// else the Users.ini it had changed put back and its scratch books removed. Nothing when no
// import was killed, or one is running now.
std::optional<QString> finishInterruptedImport(const QString& dataDirectory);

// The scratch books an import fills beside the live ones.
QString importScratchPath(const QString& dataDirectory);

} // namespace maintenance
