#pragma once

// Turning what a user typed into a date field into a date, with the fixed two-digit-year window:
// 50..99 are 1950..1999 and 00..49 are 2000..2049, whatever the machine's own setting.

#include <QDate>
#include <QString>

#include <optional>

class QLocale;

namespace core {

// The date in the locale's short-date order and separator; nullopt when it is not a date. Two
// parts are a day and a month of the current year.
std::optional<QDate> DateFromText(const QString& text, const QLocale& locale);

QString dateNotValidMessage(const QString& text);

// True for the untouched entry mask ("  /  /  "), which optional date fields store as null.
bool isEmptyDateMask(const QString& text, const QLocale& locale);

} // namespace core
