#pragma once

// The contacts kept with a vendor: the save check, the save, the delete and the vendor's contact
// grid in full-name order.

#include "Problem.h"

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace ap {

struct VendorContact {
    qint64 vendorID = 0;
    qint64 contactID = 0; // 0: not saved yet; the store assigns it
    QString lastName;
    QString firstName;
    QString jobTitle;
    QString businessPhone;
    QString businessPhoneExt;
    QString businessPhone2;
    QString businessPhone2Ext;
    QString homePhone;
    QString fax;
    QString cellular;
    QString pager;
    QString eMail;
    QString notes;

    bool operator==(const VendorContact&) const = default;
};

QString contactFullName(const VendorContact& contact);

struct ContactSave {
    std::optional<core::Problem> problem;
    VendorContact saved; // with its ContactID
};

// A new contact (original empty) or an edited one that still holds `original`.
ContactSave saveVendorContact(store::Database& db, const VendorContact& edited,
                              const std::optional<VendorContact>& original);
void deleteVendorContact(store::Database& db, const VendorContact& contact);
std::vector<VendorContact> listVendorContacts(store::Database& db, qint64 vendorID);

} // namespace ap
