/*
 * Keeps the timer's hours as integer units of 1/9,000,000 hour, so truncating for ticks and
 * rounding on stop need no floating point. start records the clock reading and the starting units;
 * tick and stop both derive from the whole seconds elapsed since.
 */
#include "TimeSheetTimer.h"

#include <cmath>

namespace timebilling {

namespace {

constexpr qint64 UnitsPerSecond = 2500;
constexpr qint64 UnitsPerMillionth = 9; // 9,000,000 units an hour
constexpr qint64 UnitsPerHundredth = 90000;

} // namespace

TimeSheetTimer::TimeSheetTimer(Clock now)
    : m_now(std::move(now))
{}

void TimeSheetTimer::start(double hours)
{
    m_started = m_now();
    m_startUnits = std::llround(hours * 1e6) * UnitsPerMillionth;
    m_running = true;
}

qint64 TimeSheetTimer::unitsNow() const
{
    const qint64 seconds = m_started.secsTo(m_now());
    return m_startUnits + seconds * UnitsPerSecond;
}

double TimeSheetTimer::tick() const
{
    // Integer division truncates toward zero, as the tick does.
    return static_cast<double>(unitsNow() / UnitsPerHundredth) / 100.0;
}

double TimeSheetTimer::stop()
{
    const qint64 units = unitsNow();
    m_running = false;
    qint64 hundredths = units / UnitsPerHundredth;
    const qint64 rest = units % UnitsPerHundredth;
    // Ties go to even: 0.125 hours is 1,125,000 units, 12 hundredths with rest 45,000, exactly
    // half, and 12 is even, so the result stays 0.12.
    if (2 * rest > UnitsPerHundredth || (2 * rest == UnitsPerHundredth && hundredths % 2 != 0))
        ++hundredths;
    return static_cast<double>(hundredths) / 100.0;
}

} // namespace timebilling
