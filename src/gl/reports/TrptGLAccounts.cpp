/*
 * Prints the chart of accounts. The constructor fixes four columns, and the builder appends one
 * row for each account that listAccounts returns for the query, in that order.
 */
#include "TrptGLAccounts.h"

namespace gl {

TrptGLAccounts::TrptGLAccounts(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("GL Accounts"), pageSetup)
{
    addColumn(QStringLiteral("Account no."), QStringLiteral("GLAccount"), 70);
    addColumn(QStringLiteral("Name"), QStringLiteral("AccountName"), 200);
    addColumn(QStringLiteral("Type"), QStringLiteral("AccountTypeName"), 70);
    // The notes take what the page leaves, so long notes wrap rather than run off it.
    const qreal used = 70 + 200 + 70 + 3 * 6;
    // The three fixed columns plus three 6-point gaps use 358 points. On a 500-point width the
    // notes get 142, and never less than 100.
    const qreal notesWidth = std::max<qreal>(100, this->pageSetup().printableRect().width() - used);
    addColumn(QStringLiteral("Notes"), QStringLiteral("Notes"), notesWidth,
              reports::ColumnKind::Memo);
}

void TrptGLAccounts::addAccount(const GLAccountRow& account)
{
    // The values follow the column order: number, name, type name, notes.
    data().appendRow({account.glAccount, account.accountName, accountTypeName(account.accountType),
                      account.notes});
}

std::unique_ptr<TrptGLAccounts> buildGLAccountsReport(store::Database& db,
                                                      const GLAccountsReportOptions& options)
{
    auto report = std::make_unique<TrptGLAccounts>(options.pageSetup);
    report->locale = options.locale;
    const std::vector<GLAccountRow> accounts = listAccounts(db, options.query);
    report->data().reserve(static_cast<int>(accounts.size()));
    for (const GLAccountRow& account : accounts)
        report->addAccount(account);
    return report;
}

} // namespace gl
