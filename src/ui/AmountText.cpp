/*
 * Adapts core's amount parsing to the UI result and builds the edit text.
 */
#include "AmountText.h"

#include "NumberText.h"

namespace ui {

TypedAmount amountFromText(const QString& text, const QString& field, const QLocale& locale)
{
    core::TypedValue<core::Money> typed = core::amountFromText(text, field, locale);
    return {typed.value, std::move(typed.refusal)};
}

QString amountEditText(const std::optional<core::Money>& amount, const QLocale& locale)
{
    if (!amount)
        return QString();
    // The plain text's "." becomes the locale's decimal point, e.g. "2500.00" becomes "2500,00"
    // where the point is a comma.
    return amount->toPlainText().replace(u'.', locale.decimalPoint());
}

} // namespace ui
