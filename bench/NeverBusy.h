#pragma once
// The busy handler of the benchmarks: no one else holds their books, so a busy lock is a fault
// and the run gives up at once.

#include "TableLocks.h"

namespace bench {

class NeverBusy : public store::BusyHandler {
public:
    store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
};

} // namespace bench
