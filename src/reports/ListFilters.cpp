/*
 * Splits a FIELD=VALUE filter at its first '=' and matches its field against known names in any
 * case.
 */
#include "ListFilters.h"

namespace reports {

bool ListFilter::is(std::initializer_list<QStringView> names) const
{
    for (const QStringView name : names) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<ListFilter> readListFilter(const QString& filter, QString* error)
{
    const qsizetype equals = filter.indexOf(u'=');
    // -1 means there is no '=' and 0 an empty field; "a=b=c" gives field a and value b=c, and "a="
    // an empty value.
    if (equals <= 0) {
        if (error)
            *error = u"Filter '" + filter + u"' is not FIELD=VALUE";
        return std::nullopt;
    }
    return ListFilter{filter.left(equals).trimmed(), filter.mid(equals + 1).trimmed()};
}

QString unknownFilterField(const QString& field, const QString& known)
{
    return u"Unknown filter field '" + field + u"' (" + known + u')';
}

} // namespace reports
