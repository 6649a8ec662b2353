#pragma once

// tamsel-cli's report options for the vendor list: `--sort KEY` and `--filter FIELD=VALUE`
// turned into the query the vendor list builds from its Sort by menu and filter dialog.

#include "Vendors.h"

#include <QStringList>

#include <optional>

namespace ap {

// Sort keys: "name" (the default), "vendor-no". Filters: "Currency=<CurrencyID>",
// "Suspended=yes|no|all".
std::optional<VendorListQuery>
vendorListQueryFromOptions(const QString& sort, const QStringList& filters, QString* error);

} // namespace ap
