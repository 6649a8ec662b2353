#pragma once

// A general-ledger period: a four-digit year and a period 1..12, ordered as year * 100 + period,
// the key under which totals and history are filed.

#include <compare>

namespace core {

struct GLPeriod {
    int year = 0;
    int period = 0;

    constexpr int key() const { return year * 100 + period; }
    static GLPeriod fromKey(int key);

    // Period 12 is followed by period 1 of the next year, and the reverse.
    GLPeriod next() const;
    GLPeriod previous() const;

    constexpr bool isValidPeriod() const { return period >= 1 && period <= 12; }

    constexpr std::strong_ordering operator<=>(const GLPeriod& other) const
    {
        return key() <=> other.key();
    }
    constexpr bool operator==(const GLPeriod& other) const { return key() == other.key(); }
};

// Years typed with two digits: 0..49 are 2000..2049, 50..99 are 1950..1999. Other values are
// taken to be full years already.
int twoDigitYearToFour(int yy);

} // namespace core
