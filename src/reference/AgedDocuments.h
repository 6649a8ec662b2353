#pragma once

// What the AR and AP aging as of a date shares: how documents are counted as of a day or a period
// end, the columns an owing amount is aged into, and the aged rows both sides hand to their
// reports. Owing as of a past day is worked out from the documents themselves (an invoice less
// what was applied to it by then), never from today's Owing.

#include "GLPeriod.h"
#include "Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace gl {
struct VoucheredKind;
}

namespace reference {

// Which documents count. As of a day: those dated on or before it, invoices whether posted or not
// and payments once posted (the open-item reports' own counting), or, with postedOnly, only those
// whose voucher is posted. As of a period end: those whose posted voucher falls in that period or
// before, which is what the ledger holds.
struct AsOfCount {
    QDate date; // the day aged to; for a period, the period's last day
    std::optional<core::GLPeriod> period;
    bool postedOnly = false;

    bool postedVouchersOnly() const { return period.has_value() || postedOnly; }
};

// A period's last day: periods run with the calendar months (period 3 of 2026 ends 2026-03-31).
QDate periodEndDate(core::GLPeriod period);
AsOfCount asOfPeriodEnd(core::GLPeriod period);

// A subquery of the keys (as DocumentID) of the documents of `kind` whose voucher is posted, in
// count.period or before when there is one.
QString postedVoucherKeysSql(const gl::VoucheredKind& kind, const AsOfCount& count);

// The SQL condition that counts a document: `dateColumn` on or before the day (not for a period),
// `postedColumn` set when not null and the count is not by vouchers, and `voucherKey` (the
// document's row in a postedVoucherKeysSql join) present when the count is by vouchers.
QString countedSql(const AsOfCount& count, const QString& dateColumn,
                   const std::optional<QString>& postedColumn, const QString& voucherKey);

enum class AgingColumn { NotYetDue, Current, Over30, Over60, Over90 };
inline constexpr int AgingColumnCount = 5;

// Days old to a column: up to 30 Current, 31 to 60, 61 to 90, above 90. Aged by due date a
// document not yet due (fewer than 0 days past it) is NotYetDue; by invoice date it is Current.
AgingColumn agingColumn(qint64 days, bool byDueDate);

// One line of an aged list: an invoice with what it owed on the day, or a party's payments that
// count but apply to no invoice that does (an unapplied credit).
struct AgedDocument {
    qint64 partyID = 0;
    QString partyNo;
    QString partyName;
    QString documentNo; // empty for an unapplied credit
    QString description;
    QDate date; // the invoice's date
    QDate dueDate;
    core::Money amount; // the invoice's amount
    core::Money owing;  // in the party's currency, as of the day
    bool posted = false;
    bool unapplied = false;
    qint64 days = 0; // days old, or days past due when aged by due date
    AgingColumn column = AgingColumn::Current;
    std::optional<double> exchangeRate; // the rate the home amount was taken at
    core::Money domestic;
};

// Ages each row as of `day` by its date or due date (unapplied credits stay Current).
void ageDocuments(std::vector<AgedDocument>& rows, const QDate& day, bool byDueDate);

// Keeps only the parties whose total owing reaches minOwing (0: any) and whose oldest invoice is
// at least minDaysOld days old on `day` (0: any); rows stay in their order.
void keepPartiesOverMinimums(std::vector<AgedDocument>& rows, core::Money minOwing, int minDaysOld,
                             const QDate& day);

// A posted document's movement of a control account in the document's own currency, as its
// voucher's control line carries it.
struct ControlMovement {
    int periodKey = 0; // year * 100 + period of the voucher
    int glAccountID = 0;
    core::Money amount;
};

} // namespace reference
