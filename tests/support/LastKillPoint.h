#pragma once
// The last kill point (core/KillPoints.h) that a whole run passes, found by running it killed at
// chosen points: a run dies at every point up to its last and ends normally at any beyond. For a
// test that kills a run once its work is done, which counting the points by hand would miss as
// soon as one is added before.

#include <functional>

namespace testsupport {

// diesAt(point): the run started afresh (on books as they were) and killed at `point`; true
// when it died there.
inline int lastKillPoint(const std::function<bool(int point)>& diesAt)
{
    int reached = 0; // the run dies here
    int beyond = 1;  // the run ends before this, once found
    while (diesAt(beyond)) {
        reached = beyond;
        beyond *= 2;
    }
    while (beyond - reached > 1) {
        const int middle = reached + (beyond - reached) / 2;
        if (diesAt(middle))
            reached = middle;
        else
            beyond = middle;
    }
    return reached;
}

} // namespace testsupport
