#pragma once
// The busy handler of the helper processes that stand in for a second workstation: it waits for
// the other side's lock, retrying every 10 ms, and gives up only after a minute, so a slow test
// machine is never mistaken for a lock that stays held.

#include "TableLocks.h"

#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace testsupport {

class PatientBusy : public store::BusyHandler {
public:
    PatientBusy() { m_timer.start(); }
    store::BusyAnswer onBusy(const QString&) override
    {
        if (m_timer.elapsed() > 60000)
            return store::BusyAnswer::Cancel;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return store::BusyAnswer::Retry;
    }

private:
    QElapsedTimer m_timer;
};

} // namespace testsupport
