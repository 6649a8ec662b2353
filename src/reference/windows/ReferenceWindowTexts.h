#pragma once

// The texts only reference data's windows show, word for word. The rules' own texts are in
// ReferenceMessages.h.

#include <QString>

namespace reference::windowtexts {

inline const QString ExchangeRateHint =
    QStringLiteral("Factor by which to multiply foreign amount");
inline const QString GainLossHint = QStringLiteral("Gain/Loss on Foreign Exchange");
inline const QString TaxNameHint = QStringLiteral("Tax Name  (example: PST - Ontario)");
inline const QString TaxRateHint = QStringLiteral("Tax Rate %  (example: 7)");
inline const QString TaxCodeHint = QStringLiteral("Tax Code prints on invoice detail lines");
inline const QString TaxDescriptionHint =
    QStringLiteral("Tax Description prints on invoice footer  (example: PST)");

} // namespace reference::windowtexts
