#pragma once
// "AR Payments (Outstanding)": the payments not yet reconciled (or all of them) in one of six
// orders; New, Edit, Delete, Reconciled, Post and the payment list report. Closing it offers to
// post the payments that wait, then their vouchers.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "ARPayments.h"
#endif
#include "PaymentListWindow.h"
// Whole, since the list's functions that use them are made wherever its vtable is (the moc file).
#include "TfrmARPayment.h"
#include "TfrmARPaymentsFilter.h"
#include "TfrmARPaymentsFind.h"
#include "TfrmARPaymentsPost.h"

namespace ar {

// Column: the payment list columns (Date, PartyNo, ..., Reconciled). Customer: the customer list
// on the current row's customer, after the access check; the customer list's Payments command
// keeps the list to one customer (setPartyFilter).
class TfrmARPayments
    : public gl::PaymentListWindow<ARPayment, ARPaymentListQuery, TfrmARPaymentsFilter,
                                   TfrmARPaymentsFind, TfrmARPaymentsPost, TfrmARPayment> {
    Q_OBJECT
public:
    TfrmARPayments(const ui::WindowContext& context, bool printerIsA4 = false,
                   QWidget* parent = nullptr);
};

} // namespace ar
