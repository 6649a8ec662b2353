#include "AmountText.h"

namespace ui {

TypedAmount amountFromText(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (std::optional<core::Money> amount = core::Money::fromText(trimmed, locale))
        return {amount, std::nullopt};
    return {std::nullopt, u"'" + trimmed + u"' is not a valid amount"};
}

QString amountEditText(const std::optional<core::Money>& amount, const QLocale& locale)
{
    if (!amount)
        return QString();
    return amount->toPlainText().replace(u'.', locale.decimalPoint());
}

} // namespace ui
