#pragma once

// Turning what a user typed into a date field into a date, with the fixed two-digit-year window:
// 50..99 are 1950..1999 and 00..49 are 2000..2049, whatever the machine's own setting.

#include <QDate>
#include <QString>

#include <optional>

class QLocale;

namespace core {

// The date in the locale's short-date order, with the locale's separator or "/"; also the
// program's own "dd mmm yy", ISO "yyyy-mm-dd" and digits without separators ("201226" day-first,
// "20261220"). nullopt when it is not a date. Two parts are a day and a month of the current
// year. Only years typed with one or two digits go through the window; longer ones stay as typed.
std::optional<QDate> DateFromText(const QString& text, const QLocale& locale);

QString dateNotValidMessage(const QString& text);

// True for the untouched entry mask ("  /  /  "), which optional date fields store as null.
bool isEmptyDateMask(const QString& text, const QLocale& locale);

// The character between the parts of the locale's short date ("/", ".", "-", or a space).
QChar dateSeparator(const QLocale& locale);

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };
DateOrder dateOrder(const QLocale& locale);

// 1950 to 2049: the years that two digits read back as; others are shown with four.
bool isInTwoDigitYearWindow(const QDate& date);

} // namespace core
