#include "VendorReportOptions.h"

#include "ListFilters.h"

namespace ap {

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

std::optional<SuspendedFilter> suspendedOf(const QString& value)
{
    const QString lower = value.toLower();
    if (lower == u"yes" || lower == u"true")
        return SuspendedFilter::Yes;
    if (lower == u"no" || lower == u"false")
        return SuspendedFilter::No;
    if (lower == u"all")
        return SuspendedFilter::All;
    return std::nullopt;
}

} // namespace

std::optional<VendorListQuery>
vendorListQueryFromOptions(const QString& sort, const QStringList& filters, QString* error)
{
    VendorListQuery query;
    if (sort.isEmpty() || sort == u"name")
        query.order = VendorOrder::ByName;
    else if (sort == u"vendor-no")
        query.order = VendorOrder::ByNumber;
    else {
        setError(error, u"Unknown sort '" + sort + u"' (name, vendor-no)");
        return std::nullopt;
    }
    for (const QString& filter : filters) {
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        const QString& field = part->field;
        const QString value = part->value;
        if (field.compare(u"Currency", Qt::CaseInsensitive) == 0 ||
            field.compare(u"CurrencyID", Qt::CaseInsensitive) == 0) {
            bool isNumber = false;
            const int id = value.toInt(&isNumber);
            if (!isNumber || id <= 0) {
                setError(error, u"Currency must be a CurrencyID, not '" + value + u'\'');
                return std::nullopt;
            }
            query.currencyID = id;
        } else if (field.compare(u"Suspended", Qt::CaseInsensitive) == 0) {
            const std::optional<SuspendedFilter> choice = suspendedOf(value);
            if (!choice) {
                setError(error, u"Suspended must be yes, no or all, not '" + value + u'\'');
                return std::nullopt;
            }
            query.suspended = *choice;
        } else {
            setError(error,
                     reports::unknownFilterField(field, QStringLiteral("Currency, Suspended")));
            return std::nullopt;
        }
    }
    return query;
}

} // namespace ap
