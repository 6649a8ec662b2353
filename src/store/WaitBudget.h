#pragma once

// The time one command may spend waiting, in all, for what other workstations hold: each retry
// of a busy lock (through its BusyHandler) and each of SQLite's own waits for the books' file
// lock draw on it, so the command gives up by its deadline however the waits fall. What is
// counted is the time slept, so a test counts it with a sleep of its own.

#include <QtGlobal>

#include <functional>

namespace store {

class WaitBudget {
public:
    using Sleep = std::function<void(qint64 milliseconds)>;

    // sleep: empty for the thread's own sleep.
    explicit WaitBudget(qint64 milliseconds, Sleep sleep = {});

    qint64 left() const { return m_left; }
    // Sleeps `milliseconds`, or what is left when that is less; false, without sleeping, when
    // nothing is left.
    bool sleep(qint64 milliseconds);

private:
    qint64 m_left;
    Sleep m_sleep;
};

} // namespace store
