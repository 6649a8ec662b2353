/*
 * Hands out a new party's shown number and key from its control row. Each attempt opens the row's
 * table exclusively, takes both counters and saves the row in one transaction. The outer loop
 * repeats attempts with short pauses and asks the busy handler each time a retry window runs out.
 */
#include "PartyNumbers.h"

#include "Database.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <QElapsedTimer>

#include <thread>

namespace reference {

namespace {

constexpr auto RetryPause = std::chrono::milliseconds(50);

// One attempt: the numbers are handed out only once the control row is saved.
std::optional<PartyNumbers> tryTakePartyNumbers(store::Database& db, const PartyCounters& counters)
{
    store::TableLocks locks(db);
    // A table held by another workstation yields no numbers, so the caller pauses and tries again.
    if (!locks.tryOpenExclusive(QString::fromLatin1(counters.number.table)))
        return std::nullopt;
    try {
        store::Transaction transaction(db);
        store::ControlRow control(db, counters.number.table);
        const qint64 number = control.take(counters.number);
        const qint64 id = control.take(counters.id);
        control.save();
        transaction.commit();
        return PartyNumbers{QString::number(number), id};
    } catch (const store::StoreError& error) {
        // Only a busy store counts as another try, and every other store error reaches the caller.
        if (!error.isBusy())
            throw;
        return std::nullopt;
    }
}

} // namespace

std::optional<PartyNumbers> takePartyNumbers(store::Database& db, const PartyCounters& counters,
                                             store::BusyHandler& busy,
                                             std::chrono::milliseconds retryFor)
{
    for (;;) {
        QElapsedTimer timer;
        timer.start();
        // The do-while makes at least one attempt even when retryFor is zero; with the 50 ms pause
        // and the 3 s default, that is at most about 60 attempts before the user is asked.
        do {
            if (auto numbers = tryTakePartyNumbers(db, counters))
                return numbers;
            std::this_thread::sleep_for(RetryPause);
        } while (timer.elapsed() < retryFor.count());
        // Any answer but Cancel starts a fresh timer and a full new window.
        if (busy.onBusy(counters.busyMessage) == store::BusyAnswer::Cancel)
            return std::nullopt;
    }
}

} // namespace reference
