#pragma once

// A row of Users as a value. The password is only ever its stored hash.

#include <QSet>
#include <QString>

namespace security {

struct User {
    QString userName;
    QString passwordHash; // empty: the user has no password
    QSet<QString> rights; // the right fields that are true

    bool operator==(const User&) const = default;
};

} // namespace security
