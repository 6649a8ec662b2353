#pragma once

// The steps of SQLite's commit as kill points (core/KillPoints.h): each sync of a file and each
// deletion of a file (the journal, once a commit is done) counts, so a test can kill a commit
// half-way, with the journal written and the books not, or the books written and the journal
// still beside them.

namespace store {

// Puts a layer that counts those steps under every connection opened from now on, once, when
// the process counts kill points; otherwise does nothing.
void countFileStepsAsKillPoints();

} // namespace store
