#pragma once

// What the vendor (AP) and customer (AR) reports read alike: the currency and party chosen, the
// open amount in the home currency, and the history of a period's invoices and payments.

#include "GLPeriod.h"
#include "Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace reference {

// " AND V.CurrencyID = 3 AND V.VendorID = 12" for the party table under alias, each only when
// chosen; partyIDColumn names the party's key ("VendorID").
QString partySelectionSql(const QString& alias, const QString& partyIDColumn,
                          std::optional<int> currencyID, std::optional<qint64> partyID);

// The amount in the home currency: a rate above 0 converts (1 included: the amount stays the
// same), none or any other leaves it as it is.
core::Money domesticAmount(core::Money amount, std::optional<double> exchangeRate);

struct PartyHistoryDocument {
    bool isPayment = false; // an AP cheque or an AR payment
    QString number;         // the invoice's or the cheque's number
    QDate date;
    core::Money amount;
};

struct PartyHistory {
    QString partyNo;
    QString partyName;
    std::vector<PartyHistoryDocument> documents;
};

// Runs sql, whose rows give the party's number and name, "is a payment", the document's number,
// date and amount, in party order; its four parameters are the period's year and period, for the
// invoices and then for the payments.
std::vector<PartyHistory> readPartyHistory(store::Database& db, const QString& sql,
                                           core::GLPeriod period);

} // namespace reference
