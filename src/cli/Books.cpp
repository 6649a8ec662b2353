#include "Books.h"

#include "DataLocation.h"
#include "InterruptedImport.h"
#include "StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

QString notAvailable(const QString& dataDirectory)
{
    return u"Database: '" + QDir::toNativeSeparators(dataDirectory) + u"' is not available.";
}

} // namespace

OpenBooks openBooks(const Context& context, store::Database::OpenOptions options)
{
    const QString dataDirectory = context.dataDirectory();
    const QString path = store::databasePathIn(dataDirectory);
    if (!QFileInfo(path).isFile())
        throw store::StoreError(store::StoreError::Kind::NotADatabase, notAvailable(dataDirectory));
    // An import killed after it had put its books in place is told as done; one killed
    // before leaves nothing behind.
    if (const std::optional<QString> told = maintenance::finishInterruptedImport(dataDirectory))
        context.out << QString(*told).replace(u'\r', u'\n') << '\n';
    OpenBooks books;
    books.db = store::Database::open(path, options);
    books.db->setWaitBudget(&context.waitBudget());
    books.locks = std::make_unique<store::TableLocks>(*books.db);
    WaitingBusyHandler busy(context);
    if (!books.locks->open(QStringLiteral("Company"),
                           QStringLiteral("Unable to open Company table... the data is being "
                                          "used exclusively by another job."),
                           busy))
        throw LockBusyError(busy.lastMessage());
    // A pack or an import that held the books while this command waited has put new books in
    // place of the file opened above; with Company open nobody can replace them any more.
    books.db->reopenIfReplaced();
    return books;
}

} // namespace cli
