#pragma once

// How dates and hours read on screen and in reports, and the date text of the database.

#include <QDate>
#include <QString>

class QLocale;

namespace core {

// "dd mmm yy", e.g. "05 Jan 26"; empty for an invalid date.
QString formatDate(const QDate& date, const QLocale& locale);
// As formatDate in date fields, but with four digits outside 1950 to 2049: a field never shows a
// date that would read back as another.
QString formatFieldDate(const QDate& date, const QLocale& locale);

// "0.00#": a third decimal only when it is not zero.
QString formatHours(double hours, const QLocale& locale);
// "0.00", for the totals under a column of hours.
QString formatHoursTotal(double hours, const QLocale& locale);

// "YYYY-MM-DD"; empty for an invalid date.
QString toIsoDate(const QDate& date);
// Exactly "YYYY-MM-DD"; an invalid date for anything else.
QDate fromIsoDate(const QString& text);

} // namespace core
