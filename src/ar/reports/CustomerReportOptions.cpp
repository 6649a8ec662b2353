/*
 * Turns a sort key and FIELD=VALUE filter strings into a CustomerListQuery, stopping at the first
 * bad piece with nullopt and leaving the reason to the helpers or to error when it is given. The
 * sort is read first, then each filter in order, so a later filter on the same field replaces the
 * value an earlier one set.
 */
#include "CustomerReportOptions.h"

#include "ListFilters.h"
#include "PartyListOptions.h"

namespace ar {

std::optional<CustomerListQuery>
customerListQueryFromOptions(const QString& sort, const QStringList& filters, QString* error)
{
    CustomerListQuery query;
    const std::optional<CustomerOrder> order =
        reference::partyOrderOf<CustomerOrder>(sort, QStringLiteral("customer-no"), error);
    if (!order)
        return std::nullopt;
    query.order = *order;
    for (const QString& filter : filters) {
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        // Suspended takes yes, no or all rather than an ID, so it is read apart from the lookup
        // fields and skips the table below.
        if (part->is({u"Suspended"})) {
            const std::optional<CustomerSuspended> choice =
                reference::suspendedFilterOf(part->value, error);
            if (!choice)
                return std::nullopt;
            query.suspended = *choice;
            continue;
        }
        // An entry matches a filter whose field is either its short name or its ID column, so
        // Type=3 and CustomerTypeID=3 both set customerTypeID to 3.
        const struct {
            const char* name;
            const char* idName;
            std::optional<int>* target;
        } lookups[] = {{"Salesman", "SalesmanID", &query.salesmanID},
                       {"Type", "CustomerTypeID", &query.customerTypeID},
                       {"Currency", "CurrencyID", &query.currencyID}};
        // Stays false only when no entry matched, which is the one case reported as an unknown
        // field.
        bool known = false;
        for (const auto& lookup : lookups) {
            const QString name = QString::fromLatin1(lookup.name);
            const QString idName = QString::fromLatin1(lookup.idName);
            if (!part->is({name, idName}))
                continue;
            known = true;
            const std::optional<int> id = reference::lookupIdOf(part->value, name, idName, error);
            if (!id)
                return std::nullopt;
            *lookup.target = id;
        }
        if (!known) {
            if (error)
                *error = reports::unknownFilterField(
                    part->field, QStringLiteral("Salesman, Type, Currency, Suspended"));
            return std::nullopt;
        }
    }
    return query;
}

} // namespace ar
