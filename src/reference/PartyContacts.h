#pragma once

// The contacts kept with a party (a vendor or a customer): the save check, the save, the delete
// and the party's contact grid in full-name order. Vendors keep theirs in VContact keyed by
// VendorID, customers in CContact keyed by CustomerID; one PartyContacts serves one such table.

#include "Problem.h"

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace reference {

struct PartyContact {
    qint64 partyID = 0;   // the VendorID or CustomerID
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

    bool operator==(const PartyContact&) const = default;
};

QString contactFullName(const PartyContact& contact);

struct ContactSave {
    std::optional<core::Problem> problem;
    PartyContact saved; // with its ContactID
};

class PartyContacts {
public:
    // table: "VContact"; partyKey: its party's column, "VendorID".
    PartyContacts(QString table, QString partyKey);

    const QString& table() const { return m_table; }

    // A new contact (original empty) or an edited one that still holds `original`.
    ContactSave save(store::Database& db, const PartyContact& edited,
                     const std::optional<PartyContact>& original) const;
    void remove(store::Database& db, const PartyContact& contact) const;
    std::vector<PartyContact> list(store::Database& db, qint64 partyID) const;

private:
    QString m_table;
    QString m_partyKey;
};

} // namespace reference
