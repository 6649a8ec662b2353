#pragma once
// "AP Invoices (Outstanding)": the invoices with something owing (or all of them) in one of nine
// orders, filtered by currency, vendor and posting; New, Edit, Delete, Find, Post and the invoice
// list report. Closing it offers to post the invoices that wait, then their vouchers.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APInvoices.h"
#endif
#include "DocumentListWindow.h"
#include "RowTableModel.h"
#include "TfrmAPInvoicesPost.h"
#include "TfrmJVsPost.h"

#include <QDate>

#include <functional>

namespace ap {

class TfrmAPInvoicesFilter;
class TfrmAPInvoicesFind;

class TfrmAPInvoices : public ui::DocumentListWindow {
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

    // New invoices are dated by this clock, and Age counts from it (today by default).
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }
    // How the posting dialogs are shown; modal by default.
    void setPostRunner(TfrmAPInvoicesPost::Runner runner) { m_postRunner = std::move(runner); }
    void setJVPostRunner(gl::TfrmJVsPost::Runner runner) { m_jvPostRunner = std::move(runner); }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    // "Delete invoice '<no>'?"
    QString deleteQuestion(qint64 key) const override;
    // Closing offers to post the invoices that wait, then their vouchers.
    int documentsToPost() override;
    bool runPostingDialogs() override;
    std::optional<RowParty> currentParty() const override;

private:
    ui::RowTableModel<APInvoiceListRow>* m_rows;
    TfrmAPInvoicesFilter* m_filter;
    TfrmAPInvoicesFind* m_find;
    std::function<QDate()> m_today;
    TfrmAPInvoicesPost::Runner m_postRunner;
    gl::TfrmJVsPost::Runner m_jvPostRunner;
};

} // namespace ap
