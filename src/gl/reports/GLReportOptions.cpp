#include "GLReportOptions.h"

namespace gl {

namespace {

struct FilterPart {
    QString field;
    QString value;
};

std::optional<FilterPart> splitFilter(const QString& filter, QString* error)
{
    const qsizetype equals = filter.indexOf(u'=');
    if (equals <= 0) {
        if (error)
            *error = u"Filter '" + filter + u"' is not FIELD=VALUE";
        return std::nullopt;
    }
    return FilterPart{filter.left(equals).trimmed(), filter.mid(equals + 1).trimmed()};
}

// yes/no/all, also as true/false: the filter dialog's three-way choice.
template <typename Choice>
std::optional<Choice> choiceOf(const QString& value, Choice yes, Choice no, Choice all)
{
    const QString lower = value.toLower();
    if (lower == u"yes" || lower == u"true")
        return yes;
    if (lower == u"no" || lower == u"false")
        return no;
    if (lower == u"all")
        return all;
    return std::nullopt;
}

std::optional<int> accountTypeOf(const QString& value)
{
    bool isNumber = false;
    const int code = value.toInt(&isNumber);
    if (isNumber)
        return code >= Asset && code <= RetainedEarnings ? std::optional<int>(code) : std::nullopt;
    for (int type = Asset; type <= RetainedEarnings; ++type) {
        if (accountTypeName(type).compare(value, Qt::CaseInsensitive) == 0)
            return type;
    }
    if (value.compare(u"Retained Earnings", Qt::CaseInsensitive) == 0)
        return RetainedEarnings;
    return std::nullopt;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

std::optional<AccountListQuery>
accountListQueryFromOptions(const QString& sort, const QStringList& filters, QString* error)
{
    AccountListQuery query;
    if (sort.isEmpty() || sort == u"account-no")
        query.order = AccountOrder::ByNumber;
    else if (sort == u"name")
        query.order = AccountOrder::ByName;
    else {
        setError(error, u"Unknown sort '" + sort + u"' (account-no, name)");
        return std::nullopt;
    }
    for (const QString& filter : filters) {
        const std::optional<FilterPart> part = splitFilter(filter, error);
        if (!part)
            return std::nullopt;
        if (part->field.compare(u"Type", Qt::CaseInsensitive) == 0 ||
            part->field.compare(u"AccountType", Qt::CaseInsensitive) == 0) {
            query.accountType = accountTypeOf(part->value);
            if (!query.accountType) {
                setError(error, u"Unknown account type '" + part->value + u'\'');
                return std::nullopt;
            }
        } else if (part->field.compare(u"Suspended", Qt::CaseInsensitive) == 0) {
            const auto choice = choiceOf(part->value, SuspendedFilter::Yes, SuspendedFilter::No,
                                         SuspendedFilter::All);
            if (!choice) {
                setError(error, u"Suspended must be yes, no or all, not '" + part->value + u'\'');
                return std::nullopt;
            }
            query.suspended = *choice;
        } else {
            setError(error, u"Unknown filter field '" + part->field + u"' (Type, Suspended)");
            return std::nullopt;
        }
    }
    return query;
}

std::optional<JVListQuery> jvListQueryFromOptions(const QString& sort, const QStringList& filters,
                                                  QString* error)
{
    JVListQuery query;
    if (sort.isEmpty() || sort == u"period" || sort == u"period-desc")
        query.order = JVOrder::PeriodDescending;
    else if (sort == u"period-asc")
        query.order = JVOrder::PeriodAscending;
    else if (sort == u"date" || sort == u"date-asc")
        query.order = JVOrder::DateAscending;
    else if (sort == u"date-desc")
        query.order = JVOrder::DateDescending;
    else if (sort == u"jv-no")
        query.order = JVOrder::Number;
    else if (sort == u"amount")
        query.order = JVOrder::Amount;
    else {
        setError(error, u"Unknown sort '" + sort +
                            u"' (period-desc, period-asc, date-asc, date-desc, jv-no, amount)");
        return std::nullopt;
    }
    for (const QString& filter : filters) {
        const std::optional<FilterPart> part = splitFilter(filter, error);
        if (!part)
            return std::nullopt;
        if (part->field.compare(u"Source", Qt::CaseInsensitive) == 0) {
            const QString source = part->value.toUpper();
            if (source != SourceAP && source != SourceAR && source != SourceGL) {
                setError(error, u"Source must be AP, AR or GL, not '" + part->value + u'\'');
                return std::nullopt;
            }
            query.source = source;
        } else if (part->field.compare(u"Posted", Qt::CaseInsensitive) == 0) {
            const auto choice =
                choiceOf(part->value, PostedFilter::Yes, PostedFilter::No, PostedFilter::All);
            if (!choice) {
                setError(error, u"Posted must be yes, no or all, not '" + part->value + u'\'');
                return std::nullopt;
            }
            query.posted = *choice;
        } else {
            setError(error, u"Unknown filter field '" + part->field + u"' (Source, Posted)");
            return std::nullopt;
        }
    }
    return query;
}

} // namespace gl
