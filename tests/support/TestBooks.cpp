/*
 * m_dir is declared before m_db, so the temporary directory exists when the constructor creates
 * the database inside it. openAnother reopens that same file.
 */
#include "TestBooks.h"

#include "DataLocation.h"

namespace testsupport {

TestBooks::TestBooks()
    : m_db(store::Database::create(store::databasePathIn(m_dir.path())))
{}

QString TestBooks::databasePath() const
{
    return store::databasePathIn(m_dir.path());
}

std::unique_ptr<store::Database> TestBooks::openAnother() const
{
    return store::Database::open(databasePath());
}

} // namespace testsupport
