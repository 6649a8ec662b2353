#pragma once

// The statement files of tests/bank/fixtures, the column layouts of their banks, exact money from
// text for expectations, and readable failure messages for the values the readers give. Every
// test file includes it first, so all print Qt values alike.

#include "CsvLayout.h"
#include "StatementParse.h"
#include "StatementText.h"

#include "CoreTestPrinters.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace bank {
inline void PrintTo(const StatementProblem& problem, std::ostream* out)
{
    *out << '"' << problem.message.toStdString() << '"';
}
} // namespace bank

namespace banktest {

inline QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(BANK_FIXTURES "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "fixture missing: " << name;
        return {};
    }
    return file.readAll();
}

inline core::Money money(const char* text)
{
    const std::optional<core::Money> amount = bank::moneyFromDecimal(QString::fromUtf8(text), u'.');
    if (!amount)
        ADD_FAILURE() << "not an amount: " << text;
    return amount.value_or(core::Money());
}

// A German savings bank: semicolons, decimal comma, points between thousands, newest row first,
// written in Latin-1.
inline bank::CsvLayout germanLayout()
{
    bank::CsvLayout layout;
    layout.encoding = QStringLiteral("ISO-8859-1");
    layout.delimiter = u';';
    layout.headerRows = 1;
    layout.dateColumn = 1;
    layout.dateFormat = QStringLiteral("dd.MM.yyyy");
    layout.decimalPoint = u',';
    layout.thousandsSeparator = u'.';
    layout.amountColumn = 6;
    layout.counterpartyColumn = 3;
    layout.textColumn = 5;
    layout.balanceColumn = 7;
    layout.accountId = QStringLiteral("DE00123456780001234567");
    layout.currency = QStringLiteral("EUR");
    return layout;
}

// Commas and points, one signed amount, month-first dates.
inline bank::CsvLayout signedLayout()
{
    bank::CsvLayout layout;
    layout.dateFormat = QStringLiteral("MM/dd/yyyy");
    layout.thousandsSeparator = u',';
    layout.referenceColumn = 2;
    layout.counterpartyColumn = 3;
    layout.textColumn = 4;
    layout.amountColumn = 5;
    layout.balanceColumn = 6;
    layout.accountId = QStringLiteral("000123456789");
    layout.currency = QStringLiteral("CAD");
    return layout;
}

// Debit and credit columns, two-digit years, a title row above the headings.
inline bank::CsvLayout debitCreditLayout()
{
    bank::CsvLayout layout;
    layout.headerRows = 2;
    layout.dateFormat = QStringLiteral("dd/MM/yy");
    layout.thousandsSeparator = u',';
    layout.amountStyle = bank::CsvLayout::AmountStyle::DebitAndCredit;
    layout.bankIdColumn = 2;
    layout.textColumn = 3;
    layout.debitColumn = 4;
    layout.creditColumn = 5;
    layout.balanceColumn = 6;
    layout.accountId = QStringLiteral("88-1200-7");
    layout.currency = QStringLiteral("GBP");
    return layout;
}

} // namespace banktest
