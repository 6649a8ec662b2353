#pragma once

// The pieces every statement format shares: bytes in a declared character set turned into text,
// and decimal amounts read digit by digit into exact money.

#include "Money.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace bank {

// The bytes in the character set a file declares ("UTF-8", "ISO-8859-1", "1252",
// "windows-1250", ...; empty: UTF-8). A byte order mark wins over the declaration. Bytes that are
// not UTF-8 in a file declared (or taken) as UTF-8 are read as Windows-1252, as are files
// labelled Latin-1, whose writers mean Windows-1252 more often than not; an unknown character set
// is read as UTF-8 with the same fallback.
QString decodeStatementText(const QByteArray& bytes, const QString& charset);

// The encoding an XML declaration names ("<?xml version="1.0" encoding="ISO-8859-1"?>"); empty
// when there is none.
QString xmlDeclaredEncoding(const QByteArray& bytes);

// The trimmed text, or none when it is blank: a line's optional identifiers.
std::optional<QString> presentText(const QString& text);

// A decimal amount: an optional sign, digits with the group separator (where one is given)
// between groups of three, the decimal point and at most four decimals that are not zero.
std::optional<core::Money> moneyFromDecimal(QStringView text, QChar decimalPoint,
                                            std::optional<QChar> groupSeparator = std::nullopt);

} // namespace bank
