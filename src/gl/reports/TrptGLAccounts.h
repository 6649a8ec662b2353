#pragma once

// The chart of accounts as printed from the account list: number, name, type and the whole
// notes, in the list's order and with its filter.

#include "AccountRules.h"
#include "ListReport.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace gl {

struct GLAccountsReportOptions {
    AccountListQuery query;
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
};

class TrptGLAccounts : public reports::ListReport {
public:
    explicit TrptGLAccounts(const reports::PageSetup& pageSetup);

    void addAccount(const GLAccountRow& account);
};

std::unique_ptr<TrptGLAccounts> buildGLAccountsReport(store::Database& db,
                                                      const GLAccountsReportOptions& options);

} // namespace gl
