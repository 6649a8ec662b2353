/*
 * Turns command-line report options, a sort key and FIELD=VALUE filters, into the query structs of
 * the GL list reports. Each builder first maps the sort key, then parses every filter with
 * reports::readListFilter and checks its value. The year and history lists share year and
 * account-type handling through applyYearAndType. The first bad key, field or value sets *error
 * (when error is non-null) and returns nullopt, so no partial query is returned. A filter repeated
 * later in the list overrides the earlier one.
 */
#include "GLReportOptions.h"

#include "GLAccounts.h"
#include "ListFilters.h"

#include <algorithm>

namespace gl {

namespace {

// yes/no/all, also as true/false: the filter dialog's three-way choice.
template <typename Choice>
std::optional<Choice> choiceOf(const QString& value, Choice yes, Choice no, Choice all)
{
    // The match ignores case, so "YES", "True" and "yes" all give yes; anything else, including an
    // empty value, gives nullopt.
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
    // A numeric value is taken as the type code and is only range-checked from Asset to
    // RetainedEarnings; "9" fails without the names being tried.
    bool isNumber = false;
    const int code = value.toInt(&isNumber);
    if (isNumber)
        return code >= Asset && code <= RetainedEarnings ? std::optional<int>(code) : std::nullopt;
    for (int type = Asset; type <= RetainedEarnings; ++type) {
        if (accountTypeName(type).compare(value, Qt::CaseInsensitive) == 0)
            return type;
    }
    // Accepts the spelled-out name as well as whatever accountTypeName returns for each type.
    if (value.compare(u"Retained Earnings", Qt::CaseInsensitive) == 0)
        return RetainedEarnings;
    return std::nullopt;
}

// Callers may pass a null error and still get nullopt on failure.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A whole number in [low, high].
std::optional<int> numberIn(const QString& value, int low, int high)
{
    // Example: for GLPeriod with 1 to 12, "12" passes, while "13", "0" and "x" all give nullopt.
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber || number < low || number > high)
        return std::nullopt;
    return number;
}

// The filters the GL totals, budget and history lists share: year and account type.
bool applyYearAndType(const reports::ListFilter& part, std::optional<int>& year,
                      std::optional<int>& accountType, QString* error, bool* known)
{
    *known = true;
    // *known tells the caller which kind of false it got. True means the field was recognised but
    // its value was bad, and error is already set. False means the field belongs to some other
    // filter.
    if (part.is({u"GLYear", u"Year"})) {
        // Any whole number from 0 to 9999 passes; nothing here ties it to a year that has data.
        year = numberIn(part.value, 0, 9999);
        if (!year)
            setError(error, u"GLYear must be a year such as 2026, not '" + part.value + u'\'');
        return year.has_value();
    }
    if (part.is({u"AccountType", u"Type"})) {
        accountType = accountTypeOf(part.value);
        if (!accountType)
            setError(error, u"Unknown account type '" + part.value + u'\'');
        return accountType.has_value();
    }
    *known = false;
    return false;
}

} // namespace

std::optional<YearListQuery> yearListQueryFromOptions(const QString& sort,
                                                      const QStringList& filters, QString* error)
{
    YearListQuery query;
    if (sort.isEmpty() || sort == u"account-no")
        query.order = YearListOrder::ByNumber;
    else if (sort == u"name")
        query.order = YearListOrder::ByName;
    else {
        setError(error, u"Unknown sort '" + sort + u"' (account-no, name)");
        return std::nullopt;
    }
    for (const QString& filter : filters) {
        // readListFilter is given error too, so a malformed filter returns here with its own
        // message already set.
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        bool known = false;
        if (applyYearAndType(*part, query.glYear, query.accountType, error, &known))
            continue;
        // A recognised field with a bad value stops here, and the message applyYearAndType set is
        // left in place.
        if (known)
            return std::nullopt;
        setError(error,
                 reports::unknownFilterField(part->field, QStringLiteral("GLYear, AccountType")));
        return std::nullopt;
    }
    return query;
}

std::optional<HistoryListQuery> historyListQueryFromOptions(store::Database& db,
                                                            const QString& sort,
                                                            const QStringList& filters,
                                                            QString* error)
{
    // Each key maps to one HistoryOrder. An empty sort leaves the query's own default order
    // untouched.
    static const std::pair<const char16_t*, HistoryOrder> orders[] = {
        {u"period", HistoryOrder::PeriodDateJV},
        {u"account-no", HistoryOrder::AccountNo},
        {u"name", HistoryOrder::Name},
        {u"jv-no", HistoryOrder::JVNo},
        {u"amount", HistoryOrder::Amount},
        {u"date-asc", HistoryOrder::DateAscending},
        {u"date-desc", HistoryOrder::DateDescending},
    };
    HistoryListQuery query;
    if (!sort.isEmpty()) {
        const auto found = std::find_if(std::begin(orders), std::end(orders),
                                        [&](const auto& order) { return sort == order.first; });
        if (found == std::end(orders)) {
            setError(error, u"Unknown sort '" + sort +
                                u"' (period, account-no, name, jv-no, amount, date-asc, "
                                u"date-desc)");
            return std::nullopt;
        }
        query.order = found->second;
    }
    for (const QString& filter : filters) {
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        bool known = false;
        if (applyYearAndType(*part, query.glYear, query.accountType, error, &known))
            continue;
        if (known)
            return std::nullopt;
        // Fields other than year and type reach here only after applyYearAndType has reported them
        // unknown.
        if (part->is({u"GLPeriod", u"Period"})) {
            query.glPeriod = numberIn(part->value, 1, 12);
            if (!query.glPeriod) {
                setError(error, u"GLPeriod must be 1 to 12, not '" + part->value + u'\'');
                return std::nullopt;
            }
        } else if (part->is({u"GLAccount", u"Account"})) {
            // The account number is looked up in db while the options are parsed, and the query
            // keeps the account's ID, not its number.
            const std::optional<GLAccountRow> account = accountByNumber(db, part->value);
            if (!account) {
                setError(error, u"Account no. '" + part->value + u"' not found");
                return std::nullopt;
            }
            query.glAccountID = account->glAccountID;
        } else {
            setError(error,
                     reports::unknownFilterField(
                         part->field, QStringLiteral("GLYear, GLPeriod, AccountType, GLAccount")));
            return std::nullopt;
        }
    }
    return query;
}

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
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        // The account list matches its field names here directly, ignoring case, and not through
        // applyYearAndType; it has no year filter.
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
            setError(error,
                     reports::unknownFilterField(part->field, QStringLiteral("Type, Suspended")));
            return std::nullopt;
        }
    }
    return query;
}

std::optional<JVListQuery> jvListQueryFromOptions(const QString& sort, const QStringList& filters,
                                                  QString* error)
{
    JVListQuery query;
    // Several keys are aliases: an empty sort, "period" and "period-desc" all sort by period
    // descending, and "date" is the same as "date-asc".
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
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        if (part->field.compare(u"Source", Qt::CaseInsensitive) == 0) {
            // Upper-casing lets "ap" through, and the query stores the upper-cased source.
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
            setError(error,
                     reports::unknownFilterField(part->field, QStringLiteral("Source, Posted")));
            return std::nullopt;
        }
    }
    return query;
}

} // namespace gl
