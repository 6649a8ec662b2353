#pragma once
// One place for "try again while another workstation holds the books": windows answer the
// question with Retry/Cancel, tamsel-cli waits for its --wait time.

#include "StoreError.h"
#include "TableLocks.h"

namespace store {

// Runs `attempt` until it ends without a busy StoreError, asking `busy` with the error's text
// after each busy failure. False when `busy` answered Cancel; any other error passes through.
template <typename Attempt> bool retryWhileBusy(BusyHandler& busy, Attempt&& attempt)
{
    for (;;) {
        try {
            attempt();
            return true;
        } catch (const StoreError& error) {
            if (!error.isBusy())
                throw;
            if (busy.onBusy(error.message()) == BusyAnswer::Cancel)
                return false;
        }
    }
}

} // namespace store
