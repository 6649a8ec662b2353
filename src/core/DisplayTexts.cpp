/*
 * Builds display texts from a row's fields; each function only joins or formats the values it is
 * given, and keeps no state.
 */
#include "DisplayTexts.h"

#include <QLocale>

namespace core {

namespace {

QString numberOrZero(std::optional<int> value)
{
    // A missing number shows as 0.
    return QString::number(value.value_or(0));
}

// The shortest text that reads back as the same number, with the locale's decimal point and no
// group separators.
QString shortestGeneral(double value, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // FloatingPointShortest gives the fewest digits that read back as the same double: 2.0 shows
    // "2" and 1.5 shows "1.5".
    return plain.toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString FullName(const QString& firstName, const QString& lastName)
{
    if (!firstName.isEmpty() && !lastName.isEmpty())
        return firstName + u' ' + lastName;
    return firstName + lastName;
}

QString Address(const AddressLines& address)
{
    QString result = address.line1;
    for (const QString* part :
         {&address.line2, &address.city, &address.stateProv, &address.zipCode, &address.country}) {
        if (!part->isEmpty())
            result += u", " + *part;
    }
    return result;
}

QString Terms(const VendorTerms& terms, const QLocale& locale)
{
    QString result = QStringLiteral("Terms: ");
    // A missing discount counts as 0, so it needs a value above 0 to appear; {2, 10, 30, none}
    // gives "Terms: 2% 10   Net 30   Delay 0".
    if (terms.discPC.value_or(0.0) > 0.0) {
        result +=
            shortestGeneral(*terms.discPC, locale) + u"% " + numberOrZero(terms.discDays) + u"   ";
    }
    result += u"Net " + numberOrZero(terms.netDays);
    result += u"   Delay " + numberOrZero(terms.delayDays);
    return result;
}

QString AccountName30(const QString& accountName)
{
    return accountName;
}

} // namespace core
