#pragma once
// "AR Invoices": the invoice list, outstanding or all, in seven orders and filtered by currency,
// customer and posting, with the invoice window, the delete rule and the invoice list report.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "ARInvoices.h"
#endif
#include "PostingListWindow.h"
#include "RowTableModel.h"
#include "TfrmARInvoicesPost.h"
#include "TfrmARInvoicesPrint.h"

#include <QDate>

#include <functional>

namespace ar {

class TfrmARInvoiceNew;
class TfrmARInvoicesFilter;
class TfrmARInvoicesFind;

class TfrmARInvoices : public gl::PostingListWindow<TfrmARInvoicesPost> {
    Q_OBJECT
public:
    TfrmARInvoices(const ui::WindowContext& context, bool printerIsA4 = false,
                   QWidget* parent = nullptr);

    ARInvoiceListQuery listQuery() const;
    ui::RowTableModel<ARInvoiceListRow>* model() const { return m_rows; }
    TfrmARInvoicesFilter* invoicesFilter() const { return m_filter; }
    TfrmARInvoicesFind* invoicesFind() const { return m_find; }
    // Tests give the list its own today for the invoices' age.
    void setToday(std::function<QDate()> today) { setClock(std::move(today)); }

    // Post...: the posting dialog, then the offer to post the new vouchers; the list is read
    // again afterwards.
    void postInvoices() { postDocuments(); }

    // Print Selected Invoice... (the current invoice; a printed one is reprinted) and Print All
    // Unprinted Invoices...: the printing dialog, the list read again after OK.
    void printInvoices(bool selectedOnly);
    QAction* printSelectedAction() const { return m_printSelected; }
    QAction* printUnprintedAction() const { return m_printUnprinted; }
    // How the printing dialog is shown (modal by default); true for OK.
    using PrintRunner = std::function<bool(TfrmARInvoicesPrint&)>;
    void setPrintRunner(PrintRunner runner) { m_printRunner = std::move(runner); }

    // New first asks how: "New Invoice(s) Selection", shown modally by default; true for OK.
    using NewRunner = std::function<bool(TfrmARInvoiceNew&)>;
    void setNewRunner(NewRunner runner) { m_newRunner = std::move(runner); }
    // Whether a time sheet window is open: invoicing time refuses then. None by default.
    void setTimeSheetWindowOpen(std::function<bool()> open);
    TfrmARInvoiceNew* newSelection() const { return m_newSelection; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    QString deleteQuestion(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    // Closing offers to post the printed invoices that wait, then their vouchers.
    int documentsToPost() override;
    std::optional<RowParty> currentParty() const override;

private:
    ui::RowTableModel<ARInvoiceListRow>* m_rows;
    TfrmARInvoicesFilter* m_filter;
    TfrmARInvoicesFind* m_find;
    QAction* m_printSelected;
    QAction* m_printUnprinted;
    PrintRunner m_printRunner;
    NewRunner m_newRunner;
    TfrmARInvoiceNew* m_newSelection = nullptr; // made on first use, kept for its choices
    std::function<bool()> m_timeSheetWindowOpen;
};

} // namespace ar
