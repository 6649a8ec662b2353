#pragma once

// The company row as a value: what the company window edits and what every rule reads. Years
// and periods that are null in the table read 0 here and 0 is written back as null; the default
// currency and accounts are none when null.

#include <QString>

#include <optional>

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
    std::optional<int> defaultCurrencyID;
    QString notes;
    bool apInvPONumbers = false;
    bool apInvDescriptions = false;
    std::optional<int> dfltSalesGLAccountID;
    std::optional<int> dfltCOGSGLAccountID;
    std::optional<int> dfltInventoryGLAccountID;

    bool operator==(const Company&) const = default;
};

} // namespace company
