// The reference data's words (currencies and taxes), written out as a user reads them and as the
// system words them. The rules' own tests show which input gives which text; here a wrong word
// fails.

#include "ReferenceMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each entry gives the text's name, the text as built and the words a user should read. A "\r"
// marks a line break.
TEST(ReferenceMessageTexts, EveryTextReadsAsWritten)
{
    namespace m = reference::messages;
    // The deletion helpers join "Unable to delete 'name'..." and the reason with a "\r"; the tax
    // form puts "tax" before the name.
    const testsupport::WrittenText cases[] = {
        {"CurrencyNameRequired", m::CurrencyNameRequired,
         "Field 'Currency Name' must have a value"},
        {"APAccountRequired", m::APAccountRequired, "Field 'AP Account' must have a value"},
        {"NegativeExchangeRate", m::NegativeExchangeRate, "Exchange Rate cannot be negative"},
        {"GainLossAccountRequired", m::GainLossAccountRequired,
         "Field 'Gain/Loss Exchange Account' must have a value if rate is entered"},
        {"ARAccountRequired", m::ARAccountRequired, "Field 'AR Account' must have a value"},
        {"APDiscountAccountRequired", m::APDiscountAccountRequired,
         "Field 'AP Discounts GL Account' must have a value"},
        {"ARDiscountAccountRequired", m::ARDiscountAccountRequired,
         "Field 'AR Discounts GL Account' must have a value"},
        {"AccountNoLongerExists", m::AccountNoLongerExists, "GL Account no longer exists"},
        {"CurrencyExists", m::CurrencyExists, "Currency already exists"},
        {"BanksExistForCurrency", m::BanksExistForCurrency, "Bank(s) exist for this currency"},
        {"VendorsExistForCurrency", m::VendorsExistForCurrency,
         "Vendor(s) exist for this currency"},
        {"CustomersExistForCurrency", m::CustomersExistForCurrency,
         "Customer(s) exist for this currency"},
        {"TaxNameRequired", m::TaxNameRequired, "Field 'Tax Name' must have a value"},
        {"TaxCodeRequired", m::TaxCodeRequired, "Field 'Code' must have a value"},
        {"TaxDescriptionRequired", m::TaxDescriptionRequired,
         "Field 'Description' must have a value"},
        {"TaxRateRequired", m::TaxRateRequired, "Field 'Rate' must have a value"},
        {"TaxAccountRequired", m::TaxAccountRequired, "Field 'GL Account' must have a value"},
        {"TaxExists", m::TaxExists, "Tax already exists"},
        {"CustomersExistForTax", m::CustomersExistForTax, "Customer(s) exist for this tax"},
        {"InvoicesExistForTax", m::InvoicesExistForTax, "Invoice(s) exist for this tax"},
        {"TooManyTaxes", m::TooManyTaxes,
         "Too many taxes...\rMore than 3 tax codes were encountered while processing the items on "
         "this invoice. \rPlease check the items to ensure the tax codes are correct"},
        {"ItemWithoutWgtAvgCost", m::ItemWithoutWgtAvgCost,
         "This inventory item is costed by \"Weighted Average\", but has no Wgt Avg Cost: its "
         "sales will post no cost of goods sold.\r(Clear \"Read Only\" to type the cost.)\r\rSave "
         "it all the same?"},
        {"ItemWithoutStandardCost", m::ItemWithoutStandardCost,
         "This inventory item is costed by \"Standard\", but has no Standard Cost: its sales will "
         "post no cost of goods sold.\r\rSave it all the same?"},
        {"deleteQuestion", m::deleteQuestion(u"Euro"_s), "Delete 'Euro'?"},
        {"unableToDeleteCurrency", m::unableToDeleteCurrency(u"Euro"_s, m::VendorsExistForCurrency),
         "Unable to delete 'Euro'...\rVendor(s) exist for this currency"},
        {"unableToDeleteTax", m::unableToDeleteTax(u"GST"_s, m::InvoicesExistForTax),
         "Unable to delete tax 'GST'...\rInvoice(s) exist for this tax"},
    };
    // The whole table is handed to the shared helper, which checks every entry against its
    // expected words.
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
