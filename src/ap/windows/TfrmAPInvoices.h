#pragma once
// "AP Invoices (Outstanding)": the invoices with something owing (or all of them) in one of nine
// orders, filtered by currency, vendor and posting; New, Edit, Delete, Find, Post and the invoice
// list report. Closing it offers to post the invoices that wait, then their vouchers.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APInvoices.h"
#endif
#include "ListWindow.h"
#include "RowTableModel.h"
#include "TfrmAPInvoicesPost.h"
#include "TfrmJVsPost.h"

#include <QDate>

#include <functional>

namespace ap {

class TfrmAPInvoicesFilter;
class TfrmAPInvoicesFind;

class TfrmAPInvoices : public ui::ListWindow {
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
    QAction* postAction() const { return m_post; }
    QAction* outstandingAction() const { return m_outstandingItem; }
    QAction* vendorAction() const { return m_vendor; }

    // Post...: the posting dialog, then the offer to post the new vouchers; the list is read
    // again afterwards.
    void postInvoices();
    // Vendor: the vendor list on the current row's vendor, after the "Vendors" access check.
    void showVendor();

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
    QString currentEmail() const override;
    ui::PhoneCall currentPhone() const override;
    // "Delete invoice '<no>'?"
    QString deleteQuestion(qint64 key) const override;
    void showFindDialog() override;
    // Closing offers to post the invoices that wait, then their vouchers.
    void offerOnClose() override;

private:
    std::optional<APInvoiceListRow> rowOfKey(qint64 key) const;
    const APInvoiceListRow* currentListRow() const;
    // The invoice posting dialog and, after OK, the voucher posting offer. True after OK.
    bool runPostingDialogs();

    bool m_printerIsA4;
    ui::RowTableModel<APInvoiceListRow>* m_rows;
    TfrmAPInvoicesFilter* m_filter;
    TfrmAPInvoicesFind* m_find;
    QAction* m_post;
    QAction* m_outstandingItem;
    QAction* m_vendor;
    std::function<QDate()> m_today;
    TfrmAPInvoicesPost::Runner m_postRunner;
    gl::TfrmJVsPost::Runner m_jvPostRunner;
};

} // namespace ap
