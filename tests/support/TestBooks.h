#pragma once
// New, empty books in a temporary directory, removed when the fixture ends.

#include "Database.h"

#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class TestBooks {
public:
    TestBooks();
    QString dataDirectory() const { return m_dir.path(); }
    QString databasePath() const;
    store::Database& db() { return *m_db; }
    // Another connection to the same file, as a second workstation has.
    std::unique_ptr<store::Database> openAnother() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
};

} // namespace testsupport
