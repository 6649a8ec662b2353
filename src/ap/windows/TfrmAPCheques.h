#pragma once
// "AP Cheques (Outstanding)": the cheques not yet reconciled (or all of them) in one of six
// orders, filtered by currency, vendor and posting; New, Edit, Delete, Find, Reconciled, Post and
// the cheque list report. Closing it offers to
// post the printed cheques that wait, then their vouchers.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APCheques.h"
#include "DocumentListColumns.h"
#endif
#include "PostingListWindow.h"
#include "RowTableModel.h"
#include "TfrmAPChequesPost.h"

#include <QDate>

#include <functional>

class QDialog;

namespace ap {

class TfrmAPChequeNew;
class TfrmAPChequesFilter;
class TfrmAPChequesFind;

// Column: the payment list columns (Date, PartyNo, ..., Reconciled).
class TfrmAPCheques : public gl::PostingListWindow<TfrmAPChequesPost>,
                      public ui::PaymentListColumns {
    Q_OBJECT
public:
    TfrmAPCheques(const ui::WindowContext& context, bool printerIsA4 = false,
                  QWidget* parent = nullptr);

    APChequeListQuery listQuery() const;
    ui::RowTableModel<APChequeListRow>* model() const { return m_rows; }
    TfrmAPChequesFilter* chequesFilter() const { return m_filter; }
    TfrmAPChequesFind* chequesFind() const { return m_find; }

    void postCheques() { postDocuments(); }
    // Vendor: the vendor list on the current row's vendor, after the "Vendors" access check.
    void showVendor() { showParty(); }

    // How New's selection dialog is shown (modal by default); none opens a cheque at once.
    using NewRunner = std::function<bool(QDialog&)>;
    void setNewRunner(NewRunner runner) { m_newRunner = std::move(runner); }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    QString deleteQuestion(qint64 key) const override;
    // Closing offers to post the printed cheques that wait, then their vouchers.
    int documentsToPost() override;
    std::optional<RowParty> currentParty() const override;
    std::optional<bool> currentReconciled() const override;
    void toggleReconciledOf(qint64 key) override;

private:
    // Read with the rows: the cheques whose mark a finished bank statement set, with the statement.
    std::map<qint64, qint64> m_byStatement;
    ui::RowTableModel<APChequeListRow>* m_rows;
    TfrmAPChequesFilter* m_filter;
    TfrmAPChequesFind* m_find;
    NewRunner m_newRunner;
    TfrmAPChequeNew* m_selection = nullptr; // kept, with its values, while the list lives
};

} // namespace ap
