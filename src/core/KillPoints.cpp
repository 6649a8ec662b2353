#include "KillPoints.h"

#include <QString>

#include <atomic>
#include <csignal>

namespace core {

namespace {

// Read once: the variable belongs to the process's start.
qint64 killAt()
{
    static const qint64 at = [] {
        bool ok = false;
        const qint64 value = qEnvironmentVariable(KillAtPointVariable).toLongLong(&ok);
        return ok && value > 0 ? value : 0;
    }();
    return at;
}

std::atomic<qint64> passed{0};

} // namespace

bool killPointsArmed()
{
    return killAt() > 0;
}

void killPoint()
{
    const qint64 at = killAt();
    if (at > 0 && ++passed == at)
        std::raise(SIGKILL);
}

} // namespace core
