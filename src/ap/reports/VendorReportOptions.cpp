/*
 * Turns command-line sort and filter strings into a vendor list query. It stops at the first bad
 * part with no query, leaving the helper's message in error when one is given.
 */
#include "VendorReportOptions.h"

#include "ListFilters.h"
#include "PartyListOptions.h"

namespace ap {

std::optional<VendorListQuery>
vendorListQueryFromOptions(const QString& sort, const QStringList& filters, QString* error)
{
    VendorListQuery query;
    const std::optional<VendorOrder> order =
        reference::partyOrderOf<VendorOrder>(sort, QStringLiteral("vendor-no"), error);
    if (!order)
        return std::nullopt;
    // Each failing helper returns nullopt at once, so a filter after a bad sort key or a bad
    // earlier filter is never read.
    query.order = *order;
    for (const QString& filter : filters) {
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        // Either spelling, Currency or CurrencyID, selects the currency filter, and its value goes
        // through the Currency lookup to an ID before it is kept.
        if (part->is({u"Currency", u"CurrencyID"})) {
            const std::optional<int> id = reference::lookupIdOf(
                part->value, QStringLiteral("Currency"), QStringLiteral("CurrencyID"), error);
            if (!id)
                return std::nullopt;
            query.currencyID = id;
        } else if (part->is({u"Suspended"})) {
            const std::optional<SuspendedFilter> choice =
                reference::suspendedFilterOf(part->value, error);
            if (!choice)
                return std::nullopt;
            query.suspended = *choice;
        } else {
            // Any other field refuses the whole query, and the message names the two fields that
            // are accepted.
            if (error)
                *error =
                    reports::unknownFilterField(part->field, QStringLiteral("Currency, Suspended"));
            return std::nullopt;
        }
    }
    return query;
}

} // namespace ap
