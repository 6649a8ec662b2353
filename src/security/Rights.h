#pragma once

// The 31 access rights: the Users field each is stored in (the name CheckAccess is given), its
// caption in the user window and the page that shows it.

#include <QList>
#include <QString>
#include <QStringList>

namespace security {

struct Right {
    const char* field;
    const char* caption;
    const char* page; // "General", "AP", "AR", "GL" or "Time Billing"
};

// In the order the user window's pages show them.
const QList<Right>& allRights();
QStringList rightFields();
QList<Right> rightsOfPage(const QString& page);
QStringList rightPages();
bool isRight(const QString& field);

} // namespace security
