#pragma once
// "AR Payments (Outstanding)": the payments not yet reconciled (or all of them) in one of six
// orders; New, Edit, Delete, Reconciled, Post and the payment list report. Closing it offers to
// post the payments that wait, then their vouchers.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "ARPayments.h"
#include "DocumentListColumns.h"
#endif
#include "PostingListWindow.h"
#include "RowTableModel.h"
#include "TfrmARPaymentsPost.h"

#include <QDate>

#include <functional>

namespace ar {

class TfrmARPaymentsFilter;
class TfrmARPaymentsFind;

// Column: the payment list columns (Date, PartyNo, ..., Reconciled).
class TfrmARPayments : public gl::PostingListWindow<TfrmARPaymentsPost>,
                       public ui::PaymentListColumns {
    Q_OBJECT
public:
    TfrmARPayments(const ui::WindowContext& context, bool printerIsA4 = false,
                   QWidget* parent = nullptr);

    ARPaymentListQuery listQuery() const;
    ui::RowTableModel<ARPaymentListRow>* model() const { return m_rows; }
    TfrmARPaymentsFilter* paymentsFilter() const { return m_filter; }
    TfrmARPaymentsFind* paymentsFind() const { return m_find; }

    void postPayments() { postDocuments(); }
    // Customer: the customer list on the current row's customer, after the access check.
    void showCustomer() { showParty(); }
    // Restricts the list to one customer (the customer list's Payments command); nullopt: all.
    void setCustomerFilter(std::optional<qint64> customerID);

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    QString deleteQuestion(qint64 key) const override;
    // Closing offers to post the payments that wait, then their vouchers.
    int documentsToPost() override;
    std::optional<RowParty> currentParty() const override;
    std::optional<bool> currentReconciled() const override;
    void toggleReconciledOf(qint64 key) override;

private:
    // Read with the rows: the payments whose mark a finished bank statement set, with the
    // statement.
    std::map<qint64, qint64> m_byStatement;
    ui::RowTableModel<ARPaymentListRow>* m_rows;
    TfrmARPaymentsFilter* m_filter;
    TfrmARPaymentsFind* m_find;
    std::optional<qint64> m_customerFilter;
};

} // namespace ar
