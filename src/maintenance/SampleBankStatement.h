#pragma once

// The statement the sample company's bank sends for February, as an OFX file: a line for each
// cheque the sample posted to the bank that month, a deposit for each day's payments and a line
// for each of its vouchers' bank lines, each a few days after the books (as a cheque clears and a
// deposit is credited), and the bank's monthly service charge, which the books do not hold until it
// is entered from the statement. Each line's FITID names the entries it stands for (CHQ-ChequeID,
// DEP-PaymentID-PaymentID..., JV-JVID-Seq, FEE-date). OFX gives no opening balance: it is typed at
// import.

#include "Money.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace maintenance {

struct SampleBankStatement {
    QString bankName;
    QString fileName;
    core::Money openingBal; // what the bank held before the month
    QByteArray ofx;
};

inline constexpr qint64 SampleServiceChargeCents = 1250;

// Read from the books as the sample left them (or later: what was posted to the bank in
// February, whatever posted it).
SampleBankStatement sampleBankStatement(store::Database& db, int fiscalYear);

// The folder of the data directory where new sample books keep their bank's statement file for
// the user to import (a folder of its own: the backup copies only the books' own top-level files).
QString sampleStatementFolder(const QString& dataDirectory);
// Writes the statement file into `folder`, made when missing, aside first and renamed when whole.
// The file's path, or none when it could not be written.
std::optional<QString> writeSampleBankStatement(const SampleBankStatement& statement,
                                                const QString& folder);

} // namespace maintenance
