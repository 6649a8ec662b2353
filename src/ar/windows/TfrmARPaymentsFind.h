#pragma once
// "Find Payment": the customer (its number or its name, kept in step) and the cheque number; OK
// positions the list on the first matching row among those it shows, or says why not and stays
// open.

#include "DocumentFindDialog.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "ARPayments.h"
#endif

#include <functional>
#include <vector>

namespace ar {

class TfrmARPaymentsFind : public ui::DocumentFindDialog {
    Q_OBJECT
public:
    using Rows = std::function<std::vector<ARPaymentListRow>()>;

    TfrmARPaymentsFind(const ui::WindowContext& context, Rows rows, Positioner positioner,
                       QWidget* parent = nullptr);

    QLineEdit* chequeNoEdit() const { return documentNoEdit(); }
};

} // namespace ar
