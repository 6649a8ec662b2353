#pragma once

// The company row as a value: what the company window edits and what every rule reads. Numbers
// that are null in the table read 0 here and 0 is written back as null.

#include <QString>

namespace company {

struct Company {
    int companyNo = 1;
    QString companyName;
    QString addressLine1;
    QString addressLine2;
    QString addressLine3;
    int fiscalYear = 0;
    int defaultPeriodYYYY = 0;
    int defaultPeriodPP = 0;
    int wPeriodFromYYYY = 0;
    int wPeriodFromPP = 0;
    int wPeriodToYYYY = 0;
    int wPeriodToPP = 0;
    int ePeriodFromYYYY = 0;
    int ePeriodFromPP = 0;
    int ePeriodToYYYY = 0;
    int ePeriodToPP = 0;
    int defaultCurrencyID = 0;
    QString notes;
    bool apInvPONumbers = false;
    bool apInvDescriptions = false;
    int dfltSalesGLAccountID = 0;
    int dfltCOGSGLAccountID = 0;
    int dfltInventoryGLAccountID = 0;

    bool operator==(const Company&) const = default;
};

} // namespace company
