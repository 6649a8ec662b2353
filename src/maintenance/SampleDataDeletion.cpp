/*
 * Empties the sample company's data while the Company table is held exclusively. deleteSampleData
 * first takes that hold through CompanyExclusive and refuses with SampleDataInUse when it cannot
 * get it. emptyTables then deletes every row of each listed table in list order, reporting
 * progress after each one, and then clears the bank statement tables. Everything commits once at
 * the end. A StoreError thrown anywhere becomes a Problem carrying the store's message.
 */
#include "SampleDataDeletion.h"

#include "CompanyExclusive.h"
#include "Database.h"
#include "MaintenanceMessages.h"
#include "Query.h"
#include "Schema.h"
#include "StoreError.h"
#include "Transaction.h"

namespace maintenance {

namespace {

void emptyTables(store::Database& db, const Progress& progress)
{
    // Every delete below runs in this one transaction; a throw skips the commit at the end, so no
    // partly emptied set of tables is committed.
    store::Transaction transaction(db);
    const QStringList& tables = sampleDataTables();
    int done = 0;
    for (const QString& table : tables) {
        // Deletes without a condition, so every row goes; names come only from the fixed list and
        // are quoted as identifiers.
        db.query(u"DELETE FROM \"" + table + u'"').exec();
        // Only the listed tables are reported, so the last call is (total, total) and the bank
        // tables below add no progress.
        if (progress)
            progress(++done, static_cast<int>(tables.size()));
    }
    // The sample bank's statements go with the bank: their line keys would refuse the real
    // bank's first file.
    for (const store::TableDef& table : store::bankTables())
        db.query(u"DELETE FROM \"" + QString::fromLatin1(table.name) + u'"').exec();
    transaction.commit();
}

} // namespace

const QStringList& sampleDataTables()
{
    // Built once on the first call and returned by reference; the order is the order emptyTables
    // deletes in.
    static const QStringList tables = {
        QStringLiteral("JVDet"),    QStringLiteral("JV"),       QStringLiteral("JVCtl"),
        QStringLiteral("APInvChq"), QStringLiteral("APInvDet"), QStringLiteral("APInv"),
        QStringLiteral("APInvCtl"), QStringLiteral("APCheq"),   QStringLiteral("APChqCtl"),
        QStringLiteral("ARInvPmt"), QStringLiteral("ARInvDet"), QStringLiteral("ARInv"),
        QStringLiteral("ARInvCtl"), QStringLiteral("ARPmt"),    QStringLiteral("ARPmtCtl"),
        QStringLiteral("VBalance"), QStringLiteral("VContact"), QStringLiteral("Vendor"),
        QStringLiteral("VendCtl"),  QStringLiteral("CBalance"), QStringLiteral("CContact"),
        QStringLiteral("Customer"), QStringLiteral("CustCtl"),  QStringLiteral("Salesman"),
        QStringLiteral("CusType"),  QStringLiteral("Bank"),     QStringLiteral("Company"),
        QStringLiteral("Currency"), QStringLiteral("Item"),     QStringLiteral("ItemCtl"),
        QStringLiteral("ItemType"), QStringLiteral("Tax"),      QStringLiteral("GLActual"),
        QStringLiteral("GLBudget"), QStringLiteral("GLHist"),   QStringLiteral("FStmtLAc"),
        QStringLiteral("FStmtLTo"), QStringLiteral("FStmtLin"), QStringLiteral("FStmt"),
        QStringLiteral("FStmtCtl"), QStringLiteral("TimeSht"),  QStringLiteral("Employee"),
        QStringLiteral("Task"),     QStringLiteral("TaskType"), QStringLiteral("GLAccnt"),
        QStringLiteral("Job"),      QStringLiteral("JobCtl"),
    };
    return tables;
}

std::optional<core::Problem> deleteSampleData(store::Database& db, store::TableLocks& companyLocks,
                                              const Progress& progress)
{
    // The hold lives until this function returns, so it covers the whole transaction, including
    // its commit.
    CompanyExclusive company(companyLocks);
    if (!company.tryTake())
        return core::Problem{messages::SampleDataInUse, QString()};
    try {
        emptyTables(db, progress);
    } catch (const store::StoreError& error) {
        return core::Problem{error.message(), QString()};
    }
    return std::nullopt;
}

} // namespace maintenance
