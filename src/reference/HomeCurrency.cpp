/*
 * Converts document amounts into the home currency, either one amount by the rate or a list of
 * voucher lines. Lines marked keepsDocumentCurrency stay as given. The total change made to the
 * other lines is balanced by a gain/loss line.
 */
#include "HomeCurrency.h"

#include "RoundHalfAway.h"

namespace reference {

bool convertsAmounts(std::optional<double> exchangeRate)
{
    const double rate = exchangeRate.value_or(0);
    return rate != 0 && rate != 1;
}

core::Money toHomeCurrency(core::Money amount, std::optional<double> exchangeRate)
{
    if (!convertsAmounts(exchangeRate))
        return amount;
    return core::roundToCents(*exchangeRate * amount.toDouble());
}

HomeCurrencyLines toHomeCurrency(const std::vector<DocumentLine>& lines,
                                 const CurrencyRow& currency)
{
    HomeCurrencyLines result;
    result.lines.reserve(lines.size());
    for (DocumentLine line : lines) {
        if (!line.keepsDocumentCurrency) {
            const core::Money home = toHomeCurrency(line.amount, currency.exchangeRate);
            result.exchangeDifference += home - line.amount;
            line.amount = home;
        }
        result.lines.push_back(line);
    }
    if (!result.exchangeDifference.isZero())
        result.gainLoss =
            gl::PostingLine{currency.gainLossExchangeGLAccntID, -result.exchangeDifference};
    return result;
}

} // namespace reference
