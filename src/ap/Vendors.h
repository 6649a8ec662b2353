#pragma once

// The vendor record's rules: numbering from VendCtl, the Web Page entry, the checks before a
// save, the currency change and delete rules, the rows of the vendor list and the texts shown
// with a vendor.

#include "Money.h"
#include "PartyNumbers.h"
#include "PartyResults.h"
#include "Problem.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

class QLocale;

namespace company {
struct Company;
}
namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace ap {

struct Vendor {
    qint64 vendorID = 0;
    QString vendorNo;
    QString vendorName;
    QString addressLine1;
    QString addressLine2;
    QString city;
    QString stateProv;
    QString zipCode;
    QString country;
    QString contact;
    QString phone;
    QString fax;
    QString eMail;
    QString webPage; // as stored: without "http://"
    QString notes;
    QString taxNo;
    QString defaultInvDescription;
    std::optional<double> discPC;
    std::optional<int> discDays;
    std::optional<int> netDays;
    std::optional<int> delayDays;
    std::optional<int> currencyID;
    bool suspended = false;

    bool operator==(const Vendor&) const = default;
};

using VendorNumbers = reference::PartyNumbers;

// Takes the next VendorNo and VendorID from VendCtl, held exclusively for that moment. While
// another workstation holds it, tries again for `retryFor`, then asks `busy` ("Unable to open
// Vendor Control table exclusively.") and on Retry waits as long again. Empty on Cancel.
std::optional<VendorNumbers>
takeVendorNumbers(store::Database& db, store::BusyHandler& busy,
                  std::chrono::milliseconds retryFor = std::chrono::seconds(3));

// A new vendor with its numbers taken and the company's default currency; empty when the user
// cancelled while VendCtl stayed busy, so no vendor is ever started without a number.
std::optional<Vendor> newVendor(store::Database& db, const company::Company& company,
                                store::BusyHandler& busy,
                                std::chrono::milliseconds retryFor = std::chrono::seconds(3));

// Refused when the vendor already has invoices (posted or not); cheques alone do not count.
std::optional<core::Problem> currencyChangeRefusal(store::Database& db, const Vendor& original,
                                                   std::optional<int> newCurrencyID);

// The checks of a save in their order (number, name, currency, currency exists, web page, the
// currency change rule).
std::optional<core::Problem> validateVendor(store::Database& db, const Vendor& vendor,
                                            const std::optional<Vendor>& original);

// Refused while the vendor has invoices.
std::optional<core::Problem> vendorDeleteRefusal(store::Database& db, const Vendor& vendor);

enum class VendorOrder { ByName, ByNumber };
using SuspendedFilter = reference::PartySuspended;

struct VendorListQuery {
    VendorOrder order = VendorOrder::ByName;
    std::optional<int> currencyID;
    SuspendedFilter suspended = SuspendedFilter::All;
};

struct VendorListRow {
    Vendor vendor;
    std::optional<core::Money> balance; // empty: nothing posted yet
};

std::vector<VendorListRow> listVendors(store::Database& db, const VendorListQuery& query = {});

// The save (a new vendor comes from newVendor with its VendorID), delete, reads and find every
// party has, on the vendor's facts.
extern const reference::PartyKind<Vendor, VendorListRow> vendorKind;
using VendorRules = reference::PartyRules<Vendor, VendorListRow, vendorKind>;
using VendorSave = reference::PartySave<Vendor>;
using VendorFind = reference::PartyFind;
inline constexpr auto saveVendor = &VendorRules::save;
inline constexpr auto deleteVendor = &VendorRules::remove;
inline constexpr auto vendorById = &VendorRules::byId;
inline constexpr auto vendorByNumber = &VendorRules::byNumber;
inline constexpr auto findVendor = &VendorRules::find;

QString vendorTerms(const Vendor& vendor, const QLocale& locale);
QString vendorAddress(const Vendor& vendor);

} // namespace ap
