#pragma once

// The contacts kept with a customer: the save check, the save, the delete and the customer's
// contact grid in full-name order.

#include "Problem.h"

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace ar {

struct CustomerContact {
    qint64 customerID = 0;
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

    bool operator==(const CustomerContact&) const = default;
};

QString contactFullName(const CustomerContact& contact);

struct ContactSave {
    std::optional<core::Problem> problem;
    CustomerContact saved; // with its ContactID
};

// A new contact (original empty) or an edited one that still holds `original`.
ContactSave saveCustomerContact(store::Database& db, const CustomerContact& edited,
                                const std::optional<CustomerContact>& original);
void deleteCustomerContact(store::Database& db, const CustomerContact& contact);
std::vector<CustomerContact> listCustomerContacts(store::Database& db, qint64 customerID);

} // namespace ar
