#pragma once

// The FIELD=VALUE filters a list report takes from the command line: each read on its own, its
// field named in any case, an unknown field refused with the fields the report knows.

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

namespace reports {

struct ListFilter {
    QString field; // trimmed
    QString value; // trimmed

    // Whether the field is one of `names`, in any case.
    bool is(std::initializer_list<QStringView> names) const;
};

// Reads "FIELD=VALUE"; empty, with `error` (when given) saying why, when no field stands before
// an '='.
std::optional<ListFilter> readListFilter(const QString& filter, QString* error);

// The refusal of a field the report does not know, naming the ones it does ("Currency, Vendor").
QString unknownFilterField(const QString& field, const QString& known);

} // namespace reports
