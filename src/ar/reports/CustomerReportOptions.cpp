#include "CustomerReportOptions.h"

#include "ListFilters.h"

namespace ar {

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

std::optional<CustomerSuspended> suspendedOf(const QString& value)
{
    const QString lower = value.toLower();
    if (lower == u"yes" || lower == u"true")
        return CustomerSuspended::Yes;
    if (lower == u"no" || lower == u"false")
        return CustomerSuspended::No;
    if (lower == u"all")
        return CustomerSuspended::All;
    return std::nullopt;
}

bool isField(const QString& field, const char* name, const char* idName)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 ||
           field.compare(QLatin1String(idName), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<CustomerListQuery>
customerListQueryFromOptions(const QString& sort, const QStringList& filters, QString* error)
{
    CustomerListQuery query;
    if (sort.isEmpty() || sort == u"name")
        query.order = CustomerOrder::ByName;
    else if (sort == u"customer-no")
        query.order = CustomerOrder::ByNumber;
    else {
        setError(error, u"Unknown sort '" + sort + u"' (name, customer-no)");
        return std::nullopt;
    }
    for (const QString& filter : filters) {
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        const QString& field = part->field;
        const QString value = part->value;
        if (field.compare(u"Suspended", Qt::CaseInsensitive) == 0) {
            const std::optional<CustomerSuspended> choice = suspendedOf(value);
            if (!choice) {
                setError(error, u"Suspended must be yes, no or all, not '" + value + u'\'');
                return std::nullopt;
            }
            query.suspended = *choice;
            continue;
        }
        const struct {
            const char* name;
            const char* idName;
            std::optional<int>* target;
        } lookups[] = {{"Salesman", "SalesmanID", &query.salesmanID},
                       {"Type", "CustomerTypeID", &query.customerTypeID},
                       {"Currency", "CurrencyID", &query.currencyID}};
        bool known = false;
        for (const auto& lookup : lookups) {
            if (!isField(field, lookup.name, lookup.idName))
                continue;
            known = true;
            bool isNumber = false;
            const int id = value.toInt(&isNumber);
            if (!isNumber || id <= 0) {
                setError(error, QLatin1String(lookup.name) + u" must be a " +
                                    QLatin1String(lookup.idName) + u", not '" + value + u'\'');
                return std::nullopt;
            }
            *lookup.target = id;
        }
        if (!known) {
            setError(error, reports::unknownFilterField(
                                field, QStringLiteral("Salesman, Type, Currency, Suspended")));
            return std::nullopt;
        }
    }
    return query;
}

} // namespace ar
