#include "Transaction.h"

#include "Database.h"

namespace store {

Transaction::Transaction(Database& db)
    : m_db(db)
{
    // IMMEDIATE takes the write lock at once, so what the transaction reads (a max+1, a control
    // row) cannot be changed by another connection before it commits.
    m_db.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            rollback();
        } catch (...) {
            // nothing more can be done in a destructor; SQLite rolls back on close
        }
    }
}

void Transaction::commit()
{
    m_db.execute(QStringLiteral("COMMIT"));
    m_open = false;
    m_db.releaseWriteAccess();
}

void Transaction::rollback()
{
    m_open = false;
    try {
        // A failed statement may already have ended the transaction.
        if (m_db.inTransaction())
            m_db.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        m_db.releaseWriteAccess();
        throw;
    }
    m_db.releaseWriteAccess();
}

} // namespace store
