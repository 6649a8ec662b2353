#pragma once
// "Find Invoice": the customer (its number or its name, kept in step) and the invoice number; OK
// positions the list on the first matching row among those it shows, or says why not and stays
// open.

#include "DocumentFindDialog.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "ARInvoices.h"
#endif

#include <functional>
#include <vector>

namespace ar {

class TfrmARInvoicesFind : public ui::DocumentFindDialog {
    Q_OBJECT
public:
    using Rows = std::function<std::vector<ARInvoiceListRow>()>;

    TfrmARInvoicesFind(const ui::WindowContext& context, Rows rows, Positioner positioner,
                       QWidget* parent = nullptr);

    QLineEdit* invoiceNoEdit() const { return documentNoEdit(); }
};

} // namespace ar
