/*
 * Turns list options given as text into typed values. Each parser returns empty on unknown input
 * and, when error is not null, writes a message naming the values it accepts.
 */
#include "PartyListOptions.h"

namespace reference {

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

// An empty sort or "name" means by name; only the exact numberSort text, with its case, means by
// number.
std::optional<bool> sortsByNumber(const QString& sort, const QString& numberSort, QString* error)
{
    if (sort.isEmpty() || sort == u"name")
        return false;
    if (sort == numberSort)
        return true;
    setError(error, u"Unknown sort '" + sort + u"' (name, " + numberSort + u')');
    return std::nullopt;
}

std::optional<PartySuspended> suspendedFilterOf(const QString& value, QString* error)
{
    return yesNoAllOf(value, QStringLiteral("Suspended"), error);
}

std::optional<PartySuspended> yesNoAllOf(const QString& value, const QString& field, QString* error)
{
    // Case is ignored, so "TRUE" and "All" are accepted; the message quotes the value as given.
    const QString lower = value.toLower();
    if (lower == u"yes" || lower == u"true")
        return PartySuspended::Yes;
    if (lower == u"no" || lower == u"false")
        return PartySuspended::No;
    if (lower == u"all")
        return PartySuspended::All;
    setError(error, field + u" must be yes, no or all, not '" + value + u'\'');
    return std::nullopt;
}

std::optional<int> lookupIdOf(const QString& value, const QString& name, const QString& idName,
                              QString* error)
{
    // Only a positive whole number passes: "0", "-3" and "12a" are refused.
    bool isNumber = false;
    const int id = value.toInt(&isNumber);
    if (!isNumber || id <= 0) {
        setError(error, name + u" must be a " + idName + u", not '" + value + u'\'');
        return std::nullopt;
    }
    return id;
}

} // namespace reference
