#pragma once

// The one conversion of a document's amounts into the home currency, shared by every posting
// run: converted lines rounded to cents one by one, control and bank lines left in the
// document's currency, and the gain/loss line that balances the voucher again.

#include "AllocateJV.h"
#include "Currencies.h"

#include <optional>
#include <vector>

namespace reference {

// A rate of 0 (or none) and a rate of 1 both book amounts as they are.
bool convertsAmounts(std::optional<double> exchangeRate);

// RoundHalfAway(R x A x 100) / 100, or A itself when the rate does not convert.
core::Money toHomeCurrency(core::Money amount, std::optional<double> exchangeRate);

// A voucher line as the document gives it, in the document's currency.
struct DocumentLine {
    int seq = 0;
    std::optional<int> glAccountID;
    core::Money amount;
    bool keepsDocumentCurrency = false; // lines on control and bank accounts
};

struct HomeCurrencyLines {
    std::vector<DocumentLine> lines; // in the order given, converted where they convert
    core::Money exchangeDifference;  // the sum of (converted - given) over the converted lines
    // Minus the difference on the currency's gain/loss account; only when the difference is not
    // zero, so never for a rate of 0 or 1.
    std::optional<gl::PostingLine> gainLoss;
};

HomeCurrencyLines toHomeCurrency(const std::vector<DocumentLine>& lines,
                                 const CurrencyRow& currency);

} // namespace reference
