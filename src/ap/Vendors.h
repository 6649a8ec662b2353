#pragma once

// The vendor record, its list's query and row, the vendor rules (with the contacts kept with a
// vendor) and the texts shown with a vendor.

#include "Money.h"
#include "PartyResults.h"

#include <QString>

#include <optional>

class QLocale;

namespace ap {

// With its address block (AddressLine1 to WebPage) after its number and name.
struct Vendor : reference::PartyAddress {
    qint64 vendorID = 0;
    QString vendorNo;
    QString vendorName;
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

using VendorOrder = reference::PartyOrder;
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

// Every party's rules on the vendor's facts (numbering from VendCtl; the checks of a save in
// their order: number, name, currency, currency exists, web page, the currency change rule;
// the delete refused while the vendor has invoices; cheques alone do not count for a currency
// change), under the names the books call them by.
extern const reference::PartyKind<Vendor, VendorListRow, VendorListQuery> vendorKind;
using VendorRules = reference::PartyRules<Vendor, VendorListRow, VendorListQuery, vendorKind>;
using VendorSave = VendorRules::Save;
inline constexpr auto takeVendorNumbers = VendorRules::takeNumbers;
inline constexpr auto newVendor = VendorRules::newParty;
inline constexpr auto listVendors = &VendorRules::list;
inline constexpr auto saveVendor = &VendorRules::save;
inline constexpr auto deleteVendor = &VendorRules::remove;
inline constexpr auto vendorById = &VendorRules::byId;
inline constexpr auto vendorByNumber = &VendorRules::byNumber;
inline constexpr auto findVendor = &VendorRules::find;
inline constexpr auto vendorContacts = &VendorRules::contacts;
using VendorContact = reference::PartyContact;

QString vendorTerms(const Vendor& vendor, const QLocale& locale);
QString vendorAddress(const Vendor& vendor);

} // namespace ap
