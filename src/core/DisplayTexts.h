#pragma once

// The computed texts that windows and reports show beside stored fields: a contact's full name,
// a one-line address, a vendor's terms. Never stored; recomputed from the row every time.

#include <QString>

#include <optional>

class QLocale;

namespace core {

// "First Last" when both are there, otherwise whichever is there (or nothing).
QString FullName(const QString& firstName, const QString& lastName);

struct AddressLines {
    QString line1;
    QString line2;
    QString city;
    QString stateProv;
    QString zipCode;
    QString country;
};

// Line 1, then ", " and each further part that is non-empty; an empty line 1 still leaves the
// ", " before the next part.
QString Address(const AddressLines& address);

struct VendorTerms {
    std::optional<double> discPC;
    std::optional<int> discDays;
    std::optional<int> netDays;
    std::optional<int> delayDays;
};

// "Terms: 2% 10   Net 30   Delay 25"; the discount part only when DiscPC > 0.
QString Terms(const VendorTerms& terms, const QLocale& locale);

// The name column of account lookup lists.
QString AccountName30(const QString& accountName);

} // namespace core
