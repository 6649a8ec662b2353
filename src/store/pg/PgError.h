#pragma once
// Turns a failure the PostgreSQL server reports into the store's StoreError: the same kinds and
// codes the SQLite store gives, so nothing above the store tells the engines apart.

#include "StoreError.h"

#include <QString>

namespace store {

// What the server says of a failed statement.
struct PgFailure {
    QString sqlState;   // five characters; empty when the server was never reached
    QString message;    // the server's primary message
    QString constraint; // the constraint or index that refused the row, if any
    QString table;      // the table it belongs to, as stored (lower case)
};

StoreError storeErrorFromPg(const PgFailure& failure);

} // namespace store
