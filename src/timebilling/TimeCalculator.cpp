/*
 * Turns typed "h:mm" clock times into elapsed minutes for a fixed number of start/stop rows,
 * totals them and converts the total to decimal hours rounded to hundredths. The start and stop
 * arrays and the m_used flag are the shared state. Until a setter accepts any text, result and the
 * texts report the initial value; after that they report the computed total.
 */
#include "TimeCalculator.h"

#include <QStringList>

namespace timebilling {

namespace {

constexpr int MinutesPerHour = 60;
constexpr int MinutesPerDay = 24 * MinutesPerHour;

// A blank part counts as 0, so "8:" reads as 8:00 and ":30" as 0:30. The digit loop rejects any
// sign that toInt alone would accept.
std::optional<int> readNumber(const QString& part)
{
    const QString digits = part.trimmed();
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    for (const QChar c : digits) {
        if (!c.isDigit())
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<TypedTime> readTypedTime(const QString& text)
{
    if (text.trimmed().isEmpty() || text.trimmed() == u":")
        return TypedTime{};
    // "9:05" gives 545 minutes. "25" and "1:2:3" are refused, the first as an hour past 23 and the
    // second as three parts.
    const QStringList parts = text.split(u':');
    if (parts.size() > 2)
        return std::nullopt;
    const std::optional<int> hours = readNumber(parts.at(0));
    const std::optional<int> minutes = parts.size() == 2 ? readNumber(parts.at(1)) : 0;
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    return TypedTime{*hours * MinutesPerHour + *minutes, false};
}

int elapsedMinutes(const TypedTime& start, const TypedTime& stop)
{
    if (stop.empty)
        return 0;
    // When the stop is earlier than the start, a start hour of 12 or less with a stop outside hour
    // 0 gets 12 hours added, so 9:00 to 1:30 gives 90-540+720 = 270 minutes. Otherwise 24 hours
    // are added, so 22:00 to 2:00 gives 240.
    if (stop.minutes >= start.minutes)
        return stop.minutes - start.minutes;
    const bool morningStart = start.minutes / MinutesPerHour <= 12;
    const bool pastMidnightHour = stop.minutes / MinutesPerHour == 0;
    if (morningStart && !pastMidnightHour)
        return stop.minutes - start.minutes + MinutesPerDay / 2;
    return stop.minutes - start.minutes + MinutesPerDay;
}

// Zero gives an empty text; 125 gives "2:05".
QString hoursMinutesText(int minutes)
{
    if (minutes == 0)
        return QString();
    return QString::number(minutes / MinutesPerHour) + u':' +
           QStringLiteral("%1").arg(minutes % MinutesPerHour, 2, 10, QLatin1Char('0'));
}

// 50 minutes gives (5000+30)/60 = 83, that is 0.83 hours.
int decimalHundredths(int minutes)
{
    // minutes x 100 / 60 never ends in exactly one half, so half-up is the nearest.
    return (minutes * 100 + MinutesPerHour / 2) / MinutesPerHour;
}

TimeCalculator::TimeCalculator(double result)
    : m_initial(result)
{}

bool TimeCalculator::set(std::array<TypedTime, CalculatorRows>& times, int row, const QString& text)
{
    const std::optional<TypedTime> time = readTypedTime(text);
    // Bad text or a row outside 0 to CalculatorRows-1 returns false and leaves everything
    // unchanged. Blank text is accepted and sets m_used.
    if (!time || row < 0 || row >= CalculatorRows)
        return false;
    times[static_cast<size_t>(row)] = *time;
    m_used = true;
    return true;
}

bool TimeCalculator::setStart(int row, const QString& text)
{
    return set(m_start, row, text);
}

bool TimeCalculator::setStop(int row, const QString& text)
{
    return set(m_stop, row, text);
}

int TimeCalculator::elapsed(int row) const
{
    const auto at = static_cast<size_t>(row);
    return elapsedMinutes(m_start[at], m_stop[at]);
}

int TimeCalculator::totalMinutes() const
{
    int total = 0;
    for (int row = 0; row < CalculatorRows; ++row)
        total += elapsed(row);
    return total;
}

QString TimeCalculator::totalText() const
{
    return m_used ? hoursMinutesText(totalMinutes()) : QString();
}

double TimeCalculator::result() const
{
    // Before any accepted entry the constructor's value comes back unchanged.
    if (!m_used)
        return m_initial;
    return decimalHundredths(totalMinutes()) / 100.0;
}

QString TimeCalculator::decimalText() const
{
    // Once entries exist, a zero total shows as blank rather than "0.00". Otherwise two decimals
    // are shown, so an initial 1.5 shows as "1.50".
    if (m_used && totalMinutes() == 0)
        return QString();
    return QString::number(result(), 'f', 2);
}

} // namespace timebilling
