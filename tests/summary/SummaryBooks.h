#pragma once

// Books as `tamsel-cli init` makes them, with or without the sample company, dated a fixed day.

#include "Database.h"
#include "JVPosting.h"
#include "NewBooks.h"
#include "Summary.h"
#include "TableLocks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace summarytest {

inline const QDate Today(2026, 4, 15);

// Nobody else uses the books: a busy lock is never retried.
class CancelBusy : public store::BusyHandler {
public:
    store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
};

// postVouchers: the sample's vouchers posted, so the ledger and the bank book hold them.
class InitBooks {
public:
    explicit InitBooks(bool sample, bool postVouchers = false)
    {
        maintenance::NewBooks made;
        const std::optional<core::Problem> problem =
            maintenance::createBooks(m_dir.path(), sample, Today, made);
        EXPECT_FALSE(problem) << (problem ? problem->message.toStdString() : std::string());
        m_db = store::Database::open(made.path);
        if (postVouchers) {
            CancelBusy busy;
            gl::postJournalVouchers(*m_db, busy, nullptr, false);
        }
    }
    store::Database& db() { return *m_db; }
    QString dataDirectory() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
};

inline summary::SummaryRequest requestFor(core::GLPeriod period, std::optional<int> currencyID = {})
{
    summary::SummaryRequest request;
    request.period = period;
    request.currencyID = currencyID;
    request.today = Today;
    return request;
}

} // namespace summarytest
