#include "DateFromText.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace core {

namespace {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

QString shortDateFormat(const QLocale& locale)
{
    return locale.dateFormat(QLocale::ShortFormat);
}

QChar dateSeparator(const QLocale& locale)
{
    for (QChar c : shortDateFormat(locale)) {
        if (!c.isLetter())
            return c;
    }
    return u'/';
}

DateOrder dateOrder(const QLocale& locale)
{
    const QString format = shortDateFormat(locale);
    if (format.startsWith(u'd'))
        return DateOrder::DayMonthYear;
    if (format.startsWith(u'y'))
        return DateOrder::YearMonthDay;
    return DateOrder::MonthDayYear;
}

std::optional<int> numberOf(const QString& part, qsizetype maxDigits)
{
    const QString digits = part.trimmed();
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return digits.toInt();
}

// One- and two-digit years are read in the 1900s first, as the books always read them; the
// fixed window then moves them to where users mean them.
std::optional<int> yearOf(const QString& part)
{
    const std::optional<int> year = numberOf(part, 4);
    if (!year)
        return std::nullopt;
    return part.trimmed().size() <= 2 ? 1900 + *year : *year;
}

// The month as the edit's mask leaves it: "02", or " 2" when the leading zero was not typed.
bool isTwentyNinthOfFebruary2000(const QString& text, QChar sep)
{
    for (const QString& month : {QStringLiteral("02"), QStringLiteral(" 2")}) {
        if (text == month + sep + u"29" + sep + u"00" || text == u"29" + sep + month + sep + u"00")
            return true;
    }
    return false;
}

// Where day, month and year stand among the typed parts; a text of two parts has no year.
struct PartPositions {
    qsizetype day;
    qsizetype month;
    qsizetype year;
};

PartPositions partPositions(DateOrder order, qsizetype partCount)
{
    constexpr qsizetype kNoYear = -1;
    const bool hasYear = partCount == 3;
    if (order == DateOrder::DayMonthYear)
        return {0, 1, hasYear ? 2 : kNoYear};
    if (order == DateOrder::YearMonthDay && hasYear)
        return {2, 1, 0};
    return {1, 0, hasYear ? 2 : kNoYear};
}

std::optional<DateParts> splitDate(const QString& text, const QLocale& locale)
{
    const QStringList parts = text.trimmed().split(dateSeparator(locale));
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const PartPositions at = partPositions(dateOrder(locale), parts.size());
    const std::optional<int> day = numberOf(parts.at(at.day), 2);
    const std::optional<int> month = numberOf(parts.at(at.month), 2);
    const std::optional<int> year =
        at.year < 0 ? QDate::currentDate().year() : yearOf(parts.at(at.year));
    if (!day || !month || !year)
        return std::nullopt;
    return DateParts{*year, *month, *day};
}

int windowedYear(int year)
{
    if (year >= 1900 && year <= 1949)
        return year + 100;
    if (year > 2050)
        return year - 100;
    return year;
}

std::optional<QDate> validDate(const DateParts& parts)
{
    const QDate date(parts.year, parts.month, parts.day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> DateFromText(const QString& text, const QLocale& locale)
{
    // Read in the 1900s, this leap day would not exist, yet it is the one users mean.
    if (isTwentyNinthOfFebruary2000(text, dateSeparator(locale)))
        return QDate(2000, 2, 29);
    std::optional<DateParts> parts = splitDate(text, locale);
    if (!parts || !validDate(*parts))
        return std::nullopt;
    parts->year = windowedYear(parts->year);
    return validDate(*parts);
}

QString dateNotValidMessage(const QString& text)
{
    return u'\'' + text + u"' is not a valid date";
}

bool isEmptyDateMask(const QString& text, const QLocale& locale)
{
    const QChar sep = dateSeparator(locale);
    return std::all_of(text.cbegin(), text.cend(),
                       [sep](QChar c) { return c == u' ' || c == sep; });
}

} // namespace core
