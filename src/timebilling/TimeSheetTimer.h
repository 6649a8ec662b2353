#pragma once

// The time sheet's running timer: started at T0 with the hours H0 already on the sheet, it adds
// the whole seconds elapsed since. Each tick shows the hours truncated to the hundredth; stopping
// rounds to the nearest hundredth, ties to even. The clock is given, so tests set the time.

#include <QDateTime>

#include <functional>

namespace timebilling {

class TimeSheetTimer {
public:
    using Clock = std::function<QDateTime()>;
    explicit TimeSheetTimer(Clock now);

    void start(double hours);
    bool running() const { return m_running; }
    // The hours to show now, truncated to hundredths.
    double tick() const;
    // The hours to keep, rounded to hundredths (ties to even); the timer no longer runs.
    double stop();

private:
    // Hours now, in units of 1/9,000,000 hour: whole seconds are 2,500 each, and the starting
    // hours are kept to the millionth, so no binary fraction enters the rounding.
    qint64 unitsNow() const;

    Clock m_now;
    QDateTime m_started;
    qint64 m_startUnits = 0;
    bool m_running = false;
};

} // namespace timebilling
