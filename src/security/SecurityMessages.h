#pragma once

// The texts of users, login and access rights, word for word.

#include <QString>

namespace security::messages {

// Appended to the application title in the caption of a refused login or access check.
inline const QString CaptionSuffix = QStringLiteral(" Security");

inline const QString InvalidLogin = QStringLiteral("Invalid User Name or Password.");
inline const QString UserNameRequired = QStringLiteral("Field 'User Name' must have a value");
inline const QString UserExists = QStringLiteral("User already exists");
inline const QString NewUserCaption = QStringLiteral("New User");
inline const QString NobodyElseManagesUsers =
    QStringLiteral("No other user has the Security right: nobody could then manage the users");

// "anna is not allowed access to Vendors."
QString accessRefused(const QString& userName, const QString& what);
// "Delete 'anna'?"
QString deleteUserQuestion(const QString& userName);
// "Unable to delete 'anna'...\r<reason>"
QString unableToDeleteUser(const QString& userName, const QString& reason);
// "Unable to take Security from 'anna'...\r" + NobodyElseManagesUsers
QString unableToTakeSecurity(const QString& userName);

} // namespace security::messages
