#pragma once
// Books of a given size for the benchmarks that must not grow with the books: the sample company
// and that much ledger history, vouchers and lines.

#include "DataLocation.h"
#include "Database.h"
#include "SampleCompany.h"
#include "Transaction.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace bench {

// The sample company; with `megabytes` > 0 also that much ledger history, vouchers and lines,
// written by SQLite itself so that making a gigabyte takes seconds, not minutes.
inline QString makeLargeBooks(const QString& directory, int megabytes)
{
    QDir().mkpath(directory);
    const QString path = store::databasePathIn(directory);
    auto db = store::Database::create(path);
    maintenance::createSampleCompany(*db, QDate(2026, 6, 1));
    const qint64 target = qint64{megabytes} * 1024 * 1024;
    qint64 firstJV = 100000;
    while (QFileInfo(path).size() < target) {
        store::Transaction transaction(*db);
        db->execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT 20000) "
                "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, "
                "TransDate, TransDescription, JVAmount, Posted) "
                "SELECT %1 + i, 2026, 1 + i %% 12, 1001 + (%1 + i) %% 9000000, 'AP', 'Inv', "
                "'2026-01-15', 'Invoice ' || (%1 + i) || ' for a vendor of the books', "
                "1234500, 1 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT 60000) "
                "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) "
                "SELECT %1 + i / 3, 1 + i %% 3, 1 + i %% 43, "
                "CASE i %% 3 WHEN 2 THEN -2469000 ELSE 1234500 END FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT 60000) "
                "INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransType, "
                "JVNumber, TransDate, Amount, TransDescription) "
                "SELECT 1 + i %% 43, 2026, 1 + (i / 3) %% 12, 'AP', 'Inv', "
                "1001 + (%1 + i / 3) %% 9000000, '2026-01-15', "
                "CASE i %% 3 WHEN 2 THEN -2469000 ELSE 1234500 END, "
                "'Invoice ' || (%1 + i / 3) || ' for a vendor of the books' FROM n;")
                .arg(firstJV)
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        transaction.commit();
        firstJV += 20000;
    }
    return directory;
}

} // namespace bench
