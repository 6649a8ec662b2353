#pragma once
// A unit of work: BEGIN IMMEDIATE at construction, rolled back at destruction unless committed,
// so a failure anywhere inside leaves none of its writes.

namespace store {

class Database;

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Database& m_db;
    bool m_open = true;
};

} // namespace store
