#pragma once

// The texts only the vendor windows show, word for word. The rules' own texts are in
// APMessages.h.

#include <QString>

namespace ap::windowtexts {

inline const QString SuspendedHint =
    QStringLiteral("Check here to prevent further invoices from being entered");
inline const QString DiscPCHint = QStringLiteral("Default discount %");
inline const QString DiscDaysHint =
    QStringLiteral("Default number of days from invoice date to discount date");
inline const QString NetDaysHint = QStringLiteral("Vendor's terms");
inline const QString DelayDaysHint =
    QStringLiteral("Default number of days from invoice date to due date");
inline const QString DefaultDescriptionHint = QStringLiteral("Default invoice description");

} // namespace ap::windowtexts
