#pragma once

// The AP cheque list as printed from it: vendor, number, amount, date, the reconciled, period and
// posted marks, in the list's order and with its selection, and the total of the amounts.

#include "APCheques.h"
#include "TrptPaymentList.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace ap {

struct APChequesReportOptions {
    APChequeListQuery query;
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

class TrptAPCheques : public reference::TrptPaymentList {
public:
    // outstanding: the title says the report holds only cheques not reconciled.
    TrptAPCheques(const reports::PageSetup& pageSetup, bool outstanding);

    void addCheque(const APChequeListRow& row);
};

std::unique_ptr<TrptAPCheques> buildAPChequesReport(store::Database& db,
                                                    const APChequesReportOptions& options);

// "Not Printed " for a cheque without a number.
QString chequeNoText(const APCheque& cheque);

} // namespace ap
