#pragma once
// "AP Cheques (Outstanding)": the cheques not yet reconciled (or all of them) in one of six
// orders, filtered by currency, vendor and posting; New, Edit, Delete, Find, Reconciled, Post and
// the cheque list report. Closing it offers to post the printed cheques that wait, then their
// vouchers.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APCheques.h"
#endif
#include "PaymentListWindow.h"
// Whole, since the list's functions that use them are made wherever its vtable is (the moc file).
#include "TfrmAPCheque.h"
#include "TfrmAPChequesFilter.h"
#include "TfrmAPChequesFind.h"
#include "TfrmAPChequesPost.h"

#include <functional>

class QDialog;

namespace ap {

class TfrmAPChequeNew;

// Column: the payment list columns (Date, PartyNo, ..., Reconciled). Vendor: the vendor list on
// the current row's vendor, after the "Vendors" access check. New first asks how: one cheque by
// hand, or the cheque run.
class TfrmAPCheques
    : public gl::PaymentListWindow<APCheque, APChequeListQuery, TfrmAPChequesFilter,
                                   TfrmAPChequesFind, TfrmAPChequesPost, TfrmAPCheque> {
    Q_OBJECT
public:
    TfrmAPCheques(const ui::WindowContext& context, bool printerIsA4 = false,
                  QWidget* parent = nullptr);

    // How New's selection dialog is shown (modal by default); none opens a cheque at once.
    using NewRunner = std::function<bool(QDialog&)>;
    void setNewRunner(NewRunner runner) { m_newRunner = std::move(runner); }

protected:
    bool startsNew(const company::Company& company) override;

private:
    NewRunner m_newRunner;
    TfrmAPChequeNew* m_selection = nullptr; // kept, with its values, while the list lives
};

} // namespace ap
