#pragma once
// New books in a data directory: every table, empty, or with the sample company. tamsel-cli init
// makes them, and so does an installed program started for the first time with no books.
//
// The books are made under a name of their own and take their name only when whole: a run killed
// part-way leaves nothing that check accepts or that stops the next one. The books aside of runs
// that were killed are removed first.

#include "Problem.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace maintenance {

struct NewBooks {
    QString path;          // the books made, or the file that stood in their way
    QStringList leftovers; // books aside of killed runs, removed before these were made
};

// Makes the books in `directory`, creating the folder; the sample company dated `today` when
// `sample`. A problem names what went wrong: the books already there, a folder or file that
// could not be written, the sample refused. A store error of the new books is thrown.
std::optional<core::Problem> createBooks(const QString& directory, bool sample, const QDate& today,
                                         NewBooks& made);

} // namespace maintenance
