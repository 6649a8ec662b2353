#pragma once

// The time calculator's arithmetic: six rows of start and stop times read as whole minutes, each
// row's elapsed time with the overnight rule, their total and its decimal hours. Integers
// throughout, so 09:00 to 17:30 is 8:30 and 8.50 exactly.

#include <QString>

#include <array>
#include <optional>

namespace timebilling {

inline constexpr int CalculatorRows = 6;

// A typed time "hh:mm" as minutes after midnight; the empty mask ("  :  " or "") reads 0 and
// empty. nullopt: not a time (hours past 23, minutes past 59, stray characters).
struct TypedTime {
    int minutes = 0;
    bool empty = true;
};
std::optional<TypedTime> readTypedTime(const QString& text);

// Elapsed minutes from start to stop: 0 without a stop; a stop before the start lies past noon
// when the start is in the morning (and the stop not in the hour after midnight), otherwise past
// midnight.
int elapsedMinutes(const TypedTime& start, const TypedTime& stop);
// "h:mm", hours beyond 24 as such; empty for 0.
QString hoursMinutesText(int minutes);
// Hundredths of an hour, to the nearest: 20 minutes are 33, 100 minutes 167.
int decimalHundredths(int minutes);

class TimeCalculator {
public:
    // `result`: the hours the caller starts from, shown until the calculator is used.
    explicit TimeCalculator(double result = 0);

    // False, and nothing changes, when the text is not a time.
    bool setStart(int row, const QString& text);
    bool setStop(int row, const QString& text);

    int elapsed(int row) const;
    bool used() const { return m_used; }
    int totalMinutes() const;
    // Empty until used and while the total is 0.
    QString totalText() const;
    // The decimal hours the caller takes on OK.
    double result() const;
    // Two decimals; empty once used with a zero total.
    QString decimalText() const;

private:
    bool set(std::array<TypedTime, CalculatorRows>& times, int row, const QString& text);

    std::array<TypedTime, CalculatorRows> m_start{};
    std::array<TypedTime, CalculatorRows> m_stop{};
    double m_initial = 0;
    bool m_used = false;
};

} // namespace timebilling
