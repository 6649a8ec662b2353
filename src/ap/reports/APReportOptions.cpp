/*
 * Turns a report's command-line sort key and FIELD=VALUE filters into AP invoice and cheque list
 * queries. Each function stops at the first bad sort or filter and returns nullopt, with the
 * reason in error when error is given. The cheque function checks its own sort keys, then runs the
 * invoice parser with an empty sort only to read the filters, and copies currency, vendor and
 * posted from its result.
 */
#include "APReportOptions.h"

#include "Currencies.h"
#include "ListFilters.h"
#include "PartyListOptions.h"
#include "Vendors.h"

#include <utility>

namespace ap {

namespace {

// error may be null. A failure then only shows as the empty optional.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Matching is exact and case-sensitive, so "Date" is unknown. Aliases such as "date" and
// "date-asc" give the same order.
const std::pair<const char16_t*, APInvoiceOrder> SortKeys[] = {
    {u"date-desc", APInvoiceOrder::DateDescending},
    {u"date", APInvoiceOrder::DateAscending},
    {u"date-asc", APInvoiceOrder::DateAscending},
    {u"vendor-no", APInvoiceOrder::VendorNo},
    {u"name", APInvoiceOrder::VendorName},
    {u"invoice-no", APInvoiceOrder::InvoiceNo},
    {u"amount", APInvoiceOrder::Amount},
    {u"owing", APInvoiceOrder::Owing},
    {u"due", APInvoiceOrder::DueDateAscending},
    {u"due-asc", APInvoiceOrder::DueDateAscending},
    {u"due-desc", APInvoiceOrder::DueDateDescending},
};

// An empty sort gives DateDescending. Any other text must equal a key or nullopt comes back, for
// example "due-desc" gives DueDateDescending and "Due" gives nothing.
std::optional<APInvoiceOrder> orderOf(const QString& sort)
{
    if (sort.isEmpty())
        return APInvoiceOrder::DateDescending;
    for (const auto& [key, order] : SortKeys) {
        if (sort == QStringView(key))
            return order;
    }
    return std::nullopt;
}

} // namespace

std::optional<APInvoiceListQuery> apInvoiceListQueryFromOptions(store::Database& db,
                                                                const QString& sort,
                                                                const QStringList& filters,
                                                                bool outstanding, QString* error)
{
    APInvoiceListQuery query;
    query.outstanding = outstanding;
    const std::optional<APInvoiceOrder> order = orderOf(sort);
    if (!order) {
        setError(error, u"Unknown sort '" + sort +
                            u"' (date-desc, date-asc, vendor-no, name, invoice-no, amount, "
                            u"owing, due-asc, due-desc)");
        return std::nullopt;
    }
    query.order = *order;
    // Filters apply in the order given, and a repeated field overwrites the earlier value:
    // "Vendor=100" then "Vendor=200" keeps 200. Field names match in any case, but the values are
    // checked as written.
    for (const QString& filter : filters) {
        // readListFilter is handed error, and no text is set here when it fails.
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        const QString& field = part->field;
        const QString value = part->value;
        if (field.compare(u"Posted", Qt::CaseInsensitive) == 0) {
            const std::optional<PostedFilter> posted =
                reference::yesNoAllOf<PostedFilter>(value, QStringLiteral("Posted"), error);
            if (!posted)
                return std::nullopt;
            query.posted = *posted;
        } else if (field.compare(u"Currency", Qt::CaseInsensitive) == 0) {
            // The value must be an integer CurrencyID of a currency that exists. Both "abc" and an
            // unknown ID give the same "not found" text.
            bool isNumber = false;
            const int currencyID = value.toInt(&isNumber);
            if (!isNumber || !reference::readCurrency(db, currencyID)) {
                setError(error, u"Currency '" + value + u"' not found");
                return std::nullopt;
            }
            query.currencyID = currencyID;
        } else if (field.compare(u"Vendor", Qt::CaseInsensitive) == 0) {
            // Looked up by vendor number, but the query keeps the vendor's ID.
            const std::optional<Vendor> vendor = vendorByNumber(db, value);
            if (!vendor) {
                setError(error, u"Vendor no. '" + value + u"' not found");
                return std::nullopt;
            }
            query.vendorID = vendor->vendorID;
        } else {
            setError(error, reports::unknownFilterField(
                                field, QStringLiteral("Currency, Vendor, Posted")));
            return std::nullopt;
        }
    }
    return query;
}

std::optional<APChequeListQuery> apChequeListQueryFromOptions(store::Database& db,
                                                              const QString& sort,
                                                              const QStringList& filters,
                                                              bool outstanding, QString* error)
{
    // The cheque list has no owing or due order, so those keys are unknown here.
    static const std::pair<const char16_t*, gl::PaymentListOrder> keys[] = {
        {u"date-desc", gl::PaymentListOrder::DateDescending},
        {u"date", gl::PaymentListOrder::DateAscending},
        {u"date-asc", gl::PaymentListOrder::DateAscending},
        {u"vendor-no", gl::PaymentListOrder::VendorNo},
        {u"name", gl::PaymentListOrder::VendorName},
        {u"cheque-no", gl::PaymentListOrder::ChequeNo},
        {u"amount", gl::PaymentListOrder::Amount},
    };
    APChequeListQuery query;
    query.outstanding = outstanding;
    // An empty sort counts as known and leaves query.order at the default APChequeListQuery gives
    // it.
    bool known = sort.isEmpty();
    for (const auto& [key, order] : keys) {
        if (sort == QStringView(key)) {
            query.order = order;
            known = true;
        }
    }
    if (!known) {
        setError(error, u"Unknown sort '" + sort +
                            u"' (date-desc, date-asc, vendor-no, name, cheque-no, amount)");
        return std::nullopt;
    }
    // The same filter fields as the invoice list.
    const std::optional<APInvoiceListQuery> selection =
        apInvoiceListQueryFromOptions(db, QString(), filters, outstanding, error);
    if (!selection)
        return std::nullopt;
    query.currencyID = selection->currencyID;
    query.vendorID = selection->vendorID;
    query.posted = selection->posted;
    return query;
}

} // namespace ap
