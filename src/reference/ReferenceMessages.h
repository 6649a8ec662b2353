/*
 * User-facing texts for the reference records, grouped by the record they concern. Checks return
 * them inside a core::Problem, usually together with the name of the field to blame. The delete
 * helpers join a record's name and a reason into one refusal. Because each text is shown as it
 * stands, changing one changes what users read; nothing else depends on its wording.
 */
#pragma once

// The reference data's own texts, word for word ("\r" breaks a line).

#include <QString>

namespace reference::messages {

// Vendors and customers, and their contacts
inline const QString ContactNameRequired = QStringLiteral("Field 'Contact Name' must have a value");
// The 30 matches WebPageLength in WebPage.cpp. webPageRefusal returns this text when more than 30
// characters remain after the scheme is dropped, for example 31.
inline const QString WebPageTooLong =
    QStringLiteral("Web Page is too long...\rIt can hold at most 30 characters after \"http://\"");

// Currencies
inline const QString CurrencyNameRequired =
    QStringLiteral("Field 'Currency Name' must have a value");
inline const QString APAccountRequired = QStringLiteral("Field 'AP Account' must have a value");
inline const QString NegativeExchangeRate = QStringLiteral("Exchange Rate cannot be negative");
inline const QString GainLossAccountRequired =
    QStringLiteral("Field 'Gain/Loss Exchange Account' must have a value if rate is entered");
inline const QString ARAccountRequired = QStringLiteral("Field 'AR Account' must have a value");
inline const QString APDiscountAccountRequired =
    QStringLiteral("Field 'AP Discounts GL Account' must have a value");
inline const QString ARDiscountAccountRequired =
    QStringLiteral("Field 'AR Discounts GL Account' must have a value");
// validateTax returns this when the tax's GL account identifier is set but gl::accountById no
// longer finds that account.
inline const QString AccountNoLongerExists = QStringLiteral("GL Account no longer exists");
inline const QString CurrencyExists = QStringLiteral("Currency already exists");
inline const QString BanksExistForCurrency = QStringLiteral("Bank(s) exist for this currency");
inline const QString VendorsExistForCurrency = QStringLiteral("Vendor(s) exist for this currency");
inline const QString CustomersExistForCurrency =
    QStringLiteral("Customer(s) exist for this currency");

// Taxes
inline const QString TaxNameRequired = QStringLiteral("Field 'Tax Name' must have a value");
// validateTax checks name, code, description, rate and GL account in that order and reports only
// the first that fails.
inline const QString TaxCodeRequired = QStringLiteral("Field 'Code' must have a value");
inline const QString TaxDescriptionRequired =
    QStringLiteral("Field 'Description' must have a value");
// validateTax treats only a rate of exactly 0 as having no value.
inline const QString TaxRateRequired = QStringLiteral("Field 'Rate' must have a value");
inline const QString TaxAccountRequired = QStringLiteral("Field 'GL Account' must have a value");
// saveTax shows this, against the TaxName field, when the store reports a key violation during the
// save.
inline const QString TaxExists = QStringLiteral("Tax already exists");
// taxDeleteRefusal looks at customers before AR invoices, so a tax that both use is refused with
// this text.
inline const QString CustomersExistForTax = QStringLiteral("Customer(s) exist for this tax");
inline const QString InvoicesExistForTax = QStringLiteral("Invoice(s) exist for this tax");
inline const QString TooManyTaxes = QStringLiteral(
    "Too many taxes...\rMore than 3 tax codes were encountered while processing the items on "
    "this invoice. \rPlease check the items to ensure the tax codes are correct");

// Customer types and salesmen
inline const QString TypeNameRequired = QStringLiteral("Field 'Type Name' must have a value");
inline const QString CustomerTypeExists = QStringLiteral("Customer Type already exists");
inline const QString CustomersExistForCustomerType =
    QStringLiteral("Customer(s) exist for this customer type");
// saveSalesman tests the first and last names joined, so this appears only when both are blank,
// and it points at FirstName.
inline const QString SalesmanNameRequired =
    QStringLiteral("Field 'Salesman Name' must have a value");
// Used by deleteSalesman when any Customer row still refers to the salesman.
inline const QString CustomersExistForSalesman =
    QStringLiteral("Customer(s) exist for this salesman");

// Item types and items
inline const QString ItemTypeExists = QStringLiteral("Item Type already exists");
inline const QString ItemsExistForItemType = QStringLiteral("Item(s) exist for this item type");
inline const QString ItemControlBusy =
    QStringLiteral("Unable to open Item Control table exclusively.");
inline const QString ItemNoRequired = QStringLiteral("Field 'Item no.' must have a value");
inline const QString ItemDescriptionRequired =
    QStringLiteral("Field 'Description' must have a value");
inline const QString SalesAccountRequired =
    QStringLiteral("Field 'Sales GL Account' must have a value");
inline const QString COGSAccountRequired = QStringLiteral(
    "Field 'Cost of Goods Sold GL Account' must have a value if 'Inventory GL Account' entered");
inline const QString InventoryAccountRequired = QStringLiteral(
    "Field 'Inventory GL Account' must have a value if 'Cost of Goods Sold GL Account' entered");
inline const QString ItemNoExists = QStringLiteral("Item no. already exists");
inline const QString InvoicesExistForItem = QStringLiteral("Invoice(s) exist for this item");
inline const QString ItemWarningCaption = QStringLiteral("Warning");
// The question before an inventory item is saved without the unit cost of its costing method.
inline const QString ItemWithoutWgtAvgCost =
    QStringLiteral("This inventory item is costed by \"Weighted Average\", but has no Wgt Avg "
                   "Cost: its sales will post no cost of goods sold.\r(Clear \"Read Only\" to "
                   "type the cost.)\r\rSave it all the same?");
// The Standard-costing counterpart of the question above; it has no line about "Read Only".
inline const QString ItemWithoutStandardCost =
    QStringLiteral("This inventory item is costed by \"Standard\", but has no Standard Cost: its "
                   "sales will post no cost of goods sold.\r\rSave it all the same?");

// "Unable to delete '<name>'...\r<reason>"
inline QString unableToDelete(const QString& name, const QString& reason)
{
    // The name is quoted and the reason starts a new line. With the name "Cd Ab" and the salesman
    // reason, the result is "Unable to delete 'Cd Ab'...", a break, then "Customer(s) exist for
    // this salesman".
    return u"Unable to delete '" + name + u"'...\r" + reason;
}

// "Delete '<name>'?"
inline QString deleteQuestion(const QString& name)
{
    // The name is wrapped in single quotes with no trimming, so an empty name gives "Delete ''?".
    return u"Delete '" + name + u"'?";
}
// "Unable to delete '<CurrencyName>'...\r<reason>"
inline QString unableToDeleteCurrency(const QString& name, const QString& reason)
{
    // Builds the same shape as unableToDelete, a quoted name followed by a reason on a new line.
    return u"Unable to delete '" + name + u"'...\r" + reason;
}
// "Unable to delete tax '<TaxName>'...\r<reason>"
inline QString unableToDeleteTax(const QString& name, const QString& reason)
{
    // Differs from unableToDelete only by the word "tax" before the quoted name; taxDeleteRefusal
    // uses it.
    return u"Unable to delete tax '" + name + u"'...\r" + reason;
}

// Banks
inline const QString BankNameRequired = QStringLiteral("Field 'Bank Name' must have a value");
inline const QString BankCurrencyRequired = QStringLiteral("Field 'Currency' must have a value");
inline const QString BankAccountRequired =
    QStringLiteral("Field 'Bank GL Account' must have a value");
inline const QString BankCurrencyNoLongerExists = QStringLiteral("Currency no longer exists");
inline const QString BankExists = QStringLiteral("Bank already exists");
// Both currency-change texts break the line after "changed... ", keeping the trailing blank before
// the break.
inline const QString BankCurrencyChequesExist =
    QStringLiteral("Currency cannot be changed... \rAP cheque(s) already exist");
inline const QString BankCurrencyPaymentsExist =
    QStringLiteral("Currency cannot be changed... \rAR payment(s) already exist");
inline const QString ChequesExistForBank = QStringLiteral("AP cheque(s) exist for this bank");
inline const QString PaymentsExistForBank = QStringLiteral("AR payment(s) exist for this bank");

// "Unable to delete '<BankName>'...\r<reason>"
inline QString unableToDeleteBank(const QString& name, const QString& reason)
{
    // Builds the same shape as unableToDelete, applied to a bank's name.
    return u"Unable to delete '" + name + u"'...\r" + reason;
}

} // namespace reference::messages
