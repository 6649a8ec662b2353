#pragma once

// The texts only the customer windows show, word for word. The rules' own texts are in
// ARMessages.h.

#include <QString>

namespace ar::windowtexts {

inline const QString SuspendedHint =
    QStringLiteral("Check here to prevent further invoices from being entered");
inline const QString DiscPCHint = QStringLiteral("Discount % for prompt payment");
inline const QString DiscDaysHint =
    QStringLiteral("Number of days from invoice date during which time discount allowed");
inline const QString CODHint = QStringLiteral("Cash On Delivery");
inline const QString MessageHint = QStringLiteral("Message to print on invoices and statements");

} // namespace ar::windowtexts
