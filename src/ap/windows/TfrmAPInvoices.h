#pragma once
// "AP Invoices (Outstanding)": the invoices with something owing (or all of them) in one of nine
// orders, filtered by currency, vendor and posting; New, Edit, Delete, Find, Post and the invoice
// list report. Closing it offers to post the invoices that wait, then their vouchers.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APInvoices.h"
#endif
#include "PostingListWindow.h"
#include "RowTableModel.h"
#include "TfrmAPInvoicesPost.h"

#include <QDate>

#include <functional>

namespace ap {

class TfrmAPInvoicesFilter;
class TfrmAPInvoicesFind;

class TfrmAPInvoices : public gl::PostingListWindow<TfrmAPInvoicesPost> {
    Q_OBJECT
public:
    enum Column {
        InvoiceDate,
        Age,
        VendorNo,
        VendorName,
        InvoiceNo,
        Amount,
        Owing,
        DueDate,
        Period,
        Posted,
        Description,
        ColumnCount
    };

    TfrmAPInvoices(const ui::WindowContext& context, bool printerIsA4 = false,
                   QWidget* parent = nullptr);

    APInvoiceListQuery listQuery() const;
    ui::RowTableModel<APInvoiceListRow>* model() const { return m_rows; }
    TfrmAPInvoicesFilter* invoicesFilter() const { return m_filter; }
    TfrmAPInvoicesFind* invoicesFind() const { return m_find; }
    QAction* vendorAction() const { return partyAction(); }

    // Post...: the posting dialog, then the offer to post the new vouchers; the list is read
    // again afterwards.
    void postInvoices() { postDocuments(); }
    // Vendor: the vendor list on the current row's vendor, after the "Vendors" access check.
    void showVendor() { showParty(); }

    // New invoices are dated by the list's clock (setClock), and Age counts from it.

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    // "Delete invoice '<no>'?"
    QString deleteQuestion(qint64 key) const override;
    // Closing offers to post the invoices that wait, then their vouchers.
    int documentsToPost() override;
    std::optional<RowParty> currentParty() const override;

private:
    ui::RowTableModel<APInvoiceListRow>* m_rows;
    TfrmAPInvoicesFilter* m_filter;
    TfrmAPInvoicesFind* m_find;
};

} // namespace ap
