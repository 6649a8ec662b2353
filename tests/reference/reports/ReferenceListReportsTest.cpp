/*
 * Checks the three reference list reports and the rate text helpers against a fresh set of books.
 * Each report test fills its tables with SQL, builds the report in US English, and compares the
 * title and the CSV text, whose rows come sorted by name. The rate tests read typed rates in a
 * given locale or with a point. They also check that a displayed rate reads back unchanged and
 * never shows an exponent.
 */
#include "GLBooks.h"

#include "CsvExport.h"
#include "QtPrinters.h"
#include "RateText.h"
#include "TrptBanks.h"
#include "TrptCurrencies.h"
#include "TrptTaxes.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Every report is built in US English, so the decimal point and grouping in the expected CSV don't
// depend on the machine's locale.
const QLocale English(QLocale::English, QLocale::UnitedStates);

TEST(TrptCurrencies, ListsEveryCurrencyByNameWithItsRateAsAPlainNumber)
{
    gltest::GLBooks books;
    // Lower case sorts among the capitals; an unwritten rate stays empty; a tiny rate keeps its
    // digits instead of turning into an exponent, and a large one has no group separator.
    books.db().execute(
        u"INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, APGLAccountID) VALUES "
        "(1, 'US Dollars', 1.3725, 2), (2, 'Canadian Dollars', NULL, 2), "
        "(3, 'yen, Japanese', 0.00925, 2), (4, 'euro', 1, 2), (5, 'Lira', 1500.5, 2)"_s);
    reference::CurrenciesReportOptions options;
    options.locale = English;
    const auto report = reference::buildCurrenciesReport(books.db(), options);

    EXPECT_EQ(report->title(), u"Currencies"_s);
    // Rows sort by name without regard to case, so 'euro' falls between 'Canadian Dollars' and
    // 'Lira'. The NULL rate gives an empty field, and the name holding a comma is quoted.
    EXPECT_EQ(reports::csvText(*report), u"Name,Exchange Rate\n"
                                         "Canadian Dollars,\n"
                                         "euro,1\n"
                                         "Lira,1500.5\n"
                                         "US Dollars,1.3725\n"
                                         "\"yen, Japanese\",0.00925\n"_s);
}

TEST(TrptTaxes, ListsEveryTaxByNameWithRateCodeAndDescription)
{
    gltest::GLBooks books;
    books.db().execute(
        u"INSERT INTO Tax (TaxID, TaxName, Rate, TaxCode, TaxDescription, TaxGLAccountID) VALUES "
        "(1, 'PST - Ontario', 8, 'P', 'PST', 2), (2, 'GST', 7, 'G', 'GST', 2), "
        "(3, 'QST', 9.975, 'Q', 'TVQ', 2)"_s);
    reference::TaxesReportOptions options;
    options.locale = English;
    const auto report = reference::buildTaxesReport(books.db(), options);

    EXPECT_EQ(report->title(), u"Taxes"_s);
    EXPECT_EQ(reports::csvText(*report), u"Name,Rate,Code,Description\n"
                                         "GST,7,G,GST\n"
                                         "PST - Ontario,8,P,PST\n"
                                         "QST,9.975,Q,TVQ\n"_s);
}

TEST(RateText, TypedRatesReadInTheLocaleOrWithAPoint)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        QString text;
        QLocale locale;
        std::optional<double> rate;
        bool ok;
    };
    // Blank or whitespace-only text is a valid absent rate, giving nullopt with ok true. Text that
    // isn't a finite number gives nullopt with ok false. German accepts a point as well as its own
    // comma.
    const Case cases[] = {
        {u""_s, English, std::nullopt, true},     {u"  "_s, English, std::nullopt, true},
        {u"1.25"_s, English, 1.25, true},         {u" -0.5 "_s, English, -0.5, true},
        {u"1,25"_s, german, 1.25, true},          {u"1.25"_s, german, 1.25, true},
        {u"abc"_s, English, std::nullopt, false}, {u"1.2.3"_s, English, std::nullopt, false},
        {u"inf"_s, English, std::nullopt, false}, {u"nan"_s, English, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + c.locale.name().toStdString());
        // ok starts as the opposite of the expected value, so the check passes only if
        // rateFromText writes it.
        bool ok = !c.ok;
        EXPECT_EQ(reference::rateFromText(c.text, c.locale, &ok), c.rate);
        EXPECT_EQ(ok, c.ok);
    }
    // What a window shows reads back as the same number.
    for (const double rate : {0.00925, 1500.5, 1.0 / 3.0, 1e-7}) {
        bool ok = false;
        // Formatting and then parsing in German must give back the exact double, even for 1/3 and
        // 1e-7, so the text has to carry enough digits.
        EXPECT_EQ(reference::rateFromText(reference::rateText(rate, german), german, &ok), rate);
        // The one-argument form writes even 1e-7 in plain digits.
        EXPECT_FALSE(reference::rateText(rate).contains(u'e'));
    }
}

} // namespace

TEST(TrptBanks, ListsEveryBankByNameWithItsCurrency)
{
    gltest::GLBooks books;
    // Bank 'Gone' points at currency 9, which has no row; the expected CSV shows that such a bank
    // is left out of the report.
    books.db().execute(u"INSERT INTO Currency (CurrencyID, CurrencyName) VALUES "
                       "(1, 'Dollars'), (2, 'Euros');"
                       "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
                       "(1, 'Main', 1, 1), (2, 'euro account', 2, 1), (3, 'Gone', 9, 1)"_s);
    reference::BanksReportOptions options;
    options.locale = English;
    const auto report = reference::buildBanksReport(books.db(), options);

    EXPECT_EQ(report->title(), u"Banks"_s);
    // 'euro account' sorts before 'Main' because names are compared without regard to case.
    EXPECT_EQ(reports::csvText(*report), u"Name,Currency\n"
                                         "euro account,Euros\n"
                                         "Main,Dollars\n"_s);
}
