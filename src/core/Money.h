#pragma once

// An amount of money: a signed whole number of ten-thousandths, exact under + and -, so sums of
// stored amounts never drift. Doubles come in only through fromDouble, where a computed amount
// (a converted or taxed figure) is turned into money.

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

class QLocale;

namespace core {

class Money {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;

    static constexpr Money fromTenThousandths(qint64 tenThousandths)
    {
        return Money(tenThousandths);
    }
    // The nearest ten-thousandth, ties to the even one. A non-finite or out-of-range input is the
    // caller's error, but it is clamped rather than asserted (NaN to zero, the rest to the nearer
    // end of the range) so that it can never abort a posting run half way through.
    static Money fromDouble(double amount);
    // What a user types into an amount field: an optional sign or parentheses, the locale's group
    // separators and decimal point, at most four decimals. Anything else, including an empty
    // text, gives nullopt so the caller decides what an empty field means.
    static std::optional<Money> fromText(const QString& text, const QLocale& locale);

    constexpr qint64 tenThousandths() const { return m_tenThousandths; }
    double toDouble() const { return static_cast<double>(m_tenThousandths) / kScale; }
    constexpr bool isZero() const { return m_tenThousandths == 0; }

    // "#,###,##0.00#;(#,###,##0.00#)": the third decimal only when it is not zero, the fourth
    // rounded half away from zero, negatives in parentheses.
    QString toDisplayText(const QLocale& locale) const;
    // For CSV and other files read by programs: "-1234.56", up to four decimals, no grouping.
    QString toPlainText() const;

    constexpr Money operator-() const { return Money(-m_tenThousandths); }
    constexpr Money& operator+=(Money other)
    {
        m_tenThousandths += other.m_tenThousandths;
        return *this;
    }
    constexpr Money& operator-=(Money other)
    {
        m_tenThousandths -= other.m_tenThousandths;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }

    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool operator==(const Money&) const = default;

private:
    constexpr explicit Money(qint64 tenThousandths)
        : m_tenThousandths(tenThousandths)
    {}

    qint64 m_tenThousandths = 0;
};

} // namespace core

Q_DECLARE_METATYPE(core::Money)
