// A second workstation for tests:
//   tamsel_lock_holder DATABASE open|exclusive|write TABLE
//       takes the lock, prints "ready" and holds it until standard input closes or it is killed;
//   tamsel_lock_holder DATABASE insert-banks COUNT
//       inserts COUNT banks, each numbered max+1 in its own transaction, and prints "done".

#include "Database.h"
#include "Identifiers.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int holdLock(store::Database& db, const QString& kind, const QString& table)
{
    store::TableLocks locks(db);
    bool taken = false;
    if (kind == u"open")
        taken = locks.tryOpen(table);
    else if (kind == u"exclusive")
        taken = locks.tryOpenExclusive(table);
    else if (kind == u"write")
        taken = locks.tryWriteLock(table);
    if (!taken) {
        std::cout << "busy" << std::endl;
        return 3;
    }
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

int insertBanks(store::Database& db, int count)
{
    for (int i = 0; i < count; ++i) {
        store::Transaction transaction(db);
        const qint64 id =
            store::nextIdentifier(db, QStringLiteral("Bank"), QStringLiteral("BankID"));
        store::Query insert = db.query(
            QStringLiteral("INSERT INTO Bank (BankID, BankName, CurrencyID) VALUES (?, ?, 1)"));
        insert.bindInteger(1, id).bindText(2, QStringLiteral("Bank %1").arg(id));
        insert.exec();
        transaction.commit();
    }
    std::cout << "done" << std::endl;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: tamsel_lock_holder DATABASE open|exclusive|write TABLE\n"
                     "       tamsel_lock_holder DATABASE insert-banks COUNT\n";
        return 2;
    }
    try {
        auto db = store::Database::open(QString::fromLocal8Bit(argv[1]));
        const QString mode = QString::fromLocal8Bit(argv[2]);
        if (mode == u"insert-banks")
            return insertBanks(*db, std::stoi(argv[3]));
        return holdLock(*db, mode, QString::fromLocal8Bit(argv[3]));
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
}
