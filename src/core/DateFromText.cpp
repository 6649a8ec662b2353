#include "DateFromText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace core {

namespace {

constexpr int kFirstWindowYear = 1950;
constexpr int kLastWindowYear = 2049;

QString shortDateFormat(const QLocale& locale)
{
    return locale.dateFormat(QLocale::ShortFormat);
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

struct TypedYear {
    int year = 0;
    bool twoDigits = false;
};

// One- and two-digit years are read in the 1900s first, as the books always read them; the
// fixed window then moves them to where users mean them. A longer year is what was typed.
std::optional<TypedYear> yearOf(const QString& part)
{
    const std::optional<int> year = numberOf(part, 4);
    if (!year)
        return std::nullopt;
    if (part.trimmed().size() <= 2)
        return TypedYear{1900 + *year, true};
    return TypedYear{*year, false};
}

// A two-digit year must make a date in the 1900s before the window moves it: 2/29/00 is refused,
// as the books always refused it, and only the exact texts below stand for 29 February 2000.
std::optional<QDate> dateOf(int day, int month, const TypedYear& year)
{
    const QDate read(year.year, month, day);
    if (!read.isValid())
        return std::nullopt;
    if (!year.twoDigits || year.year >= kFirstWindowYear)
        return read;
    const QDate moved(year.year + 100, month, day);
    return moved.isValid() ? std::optional<QDate>(moved) : std::nullopt;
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

std::optional<QDate> fromParts(const QStringList& parts, DateOrder order)
{
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const PartPositions at = partPositions(order, parts.size());
    const std::optional<int> day = numberOf(parts.at(at.day), 2);
    const std::optional<int> month = numberOf(parts.at(at.month), 2);
    const std::optional<TypedYear> year =
        at.year < 0 ? std::optional<TypedYear>(TypedYear{QDate::currentDate().year(), false})
                    : yearOf(parts.at(at.year));
    if (!day || !month || !year)
        return std::nullopt;
    return dateOf(*day, *month, *year);
}

// "14/03/26" in the locale's order. Formats such as "dd. MM. yyyy." end with their separator.
std::optional<QDate> fromSeparatedParts(const QString& text, QChar sep, DateOrder order,
                                        bool mayEndWithSeparator)
{
    QStringList parts = text.split(sep);
    if (mayEndWithSeparator && parts.size() > 1 && parts.constLast().trimmed().isEmpty())
        parts.removeLast();
    return fromParts(parts, order);
}

// "2026-12-20": the year first in four digits, whatever the locale.
std::optional<QDate> fromIsoText(const QString& text)
{
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return dateOf(match.captured(3).toInt(), match.captured(2).toInt(),
                  TypedYear{match.captured(1).toInt(), false});
}

// Digits without separators in the locale's order: "2012" a day and a month, "201226" with a
// two-digit year, "20122026" with four. Eight digits that make no date so are read as "20261220".
std::optional<QDate> fromDigits(const QString& text, DateOrder order)
{
    if (text.isEmpty() ||
        !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    switch (text.size()) {
    case 4:
        return fromParts({text.left(2), text.mid(2)}, order);
    case 6:
        return fromParts({text.left(2), text.mid(2, 2), text.mid(4)}, order);
    case 8: {
        const QStringList yearFirst{text.left(4), text.mid(4, 2), text.mid(6)};
        if (order == DateOrder::YearMonthDay)
            return fromParts(yearFirst, order);
        if (const std::optional<QDate> date =
                fromParts({text.left(2), text.mid(2, 2), text.mid(4)}, order))
            return date;
        return fromParts(yearFirst, DateOrder::YearMonthDay);
    }
    default:
        return std::nullopt;
    }
}

QString withoutDots(QString name)
{
    name.remove(u'.');
    return name.trimmed();
}

// The month's name in the locale or in English, short or long ("Dec", "December", "Dez.").
std::optional<int> monthNamed(const QString& word, const QLocale& locale)
{
    const QString typed = withoutDots(word);
    if (typed.isEmpty())
        return std::nullopt;
    for (const QLocale& names : {locale, QLocale::c()}) {
        for (int month = 1; month <= 12; ++month) {
            for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
                for (const QString& name :
                     {names.monthName(month, type), names.standaloneMonthName(month, type)}) {
                    if (typed.compare(withoutDots(name), Qt::CaseInsensitive) == 0)
                        return month;
                }
            }
        }
    }
    return std::nullopt;
}

// "20 Dec 26", as the program shows dates; the year may be left out or typed with four digits.
std::optional<QDate> fromMonthName(const QString& text, const QLocale& locale)
{
    static const QRegularExpression named(
        QStringLiteral(R"(^(\d{1,2})[\s./-]*(\p{L}+\.?)(?:[\s./-]*(\d{1,4}))?$)"));
    const QRegularExpressionMatch match = named.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<int> month = monthNamed(match.captured(2), locale);
    const std::optional<TypedYear> year =
        match.hasCaptured(3)
            ? yearOf(match.captured(3))
            : std::optional<TypedYear>(TypedYear{QDate::currentDate().year(), false});
    if (!month || !year)
        return std::nullopt;
    return dateOf(match.captured(1).toInt(), *month, *year);
}

} // namespace

QChar dateSeparator(const QLocale& locale)
{
    // Arabic formats put invisible direction marks before their slashes.
    for (QChar c : shortDateFormat(locale)) {
        if (!c.isLetter() && c.category() != QChar::Other_Format && c != u'\'')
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

bool isInTwoDigitYearWindow(const QDate& date)
{
    return date.isValid() && date.year() >= kFirstWindowYear && date.year() <= kLastWindowYear;
}

std::optional<QDate> DateFromText(const QString& text, const QLocale& locale)
{
    const QChar sep = dateSeparator(locale);
    // Read in the 1900s, this leap day would not exist, yet it is the one users mean.
    if (isTwentyNinthOfFebruary2000(text, sep))
        return QDate(2000, 2, 29);
    const QString typed = text.trimmed();
    const DateOrder order = dateOrder(locale);
    if (const std::optional<QDate> date =
            fromSeparatedParts(typed, sep, order, shortDateFormat(locale).endsWith(sep)))
        return date;
    // The program's own entry form takes "/" whatever the locale's separator.
    if (sep != u'/') {
        if (const std::optional<QDate> date = fromSeparatedParts(typed, u'/', order, false))
            return date;
    }
    if (const std::optional<QDate> date = fromIsoText(typed))
        return date;
    if (const std::optional<QDate> date = fromDigits(typed, order))
        return date;
    return fromMonthName(typed, locale);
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
