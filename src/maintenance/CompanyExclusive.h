#pragma once

// The Company table held exclusively through the caller's own locks for a whole-data operation:
// every other workstation holds Company open while it has the books, so nobody else is in them
// meanwhile. The caller's lock is put back as it was when this ends.

#include <QString>

namespace store {
class TableLocks;
}

namespace maintenance {

class CompanyExclusive {
public:
    explicit CompanyExclusive(store::TableLocks& locks);
    ~CompanyExclusive();
    CompanyExclusive(const CompanyExclusive&) = delete;
    CompanyExclusive& operator=(const CompanyExclusive&) = delete;

    // False while another owner has Company open; our own shared open is given up first, since
    // it would stand in the way.
    bool tryTake();

private:
    store::TableLocks& m_locks;
    bool m_wasOpen;
    bool m_wasExclusive;
};

} // namespace maintenance
