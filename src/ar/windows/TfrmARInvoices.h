#pragma once
// "AR Invoices": the invoice list, outstanding or all, in seven orders and filtered by currency,
// customer and posting, with the invoice window, the delete rule and the invoice list report.

#include "ARInvoices.h"
#include "ListWindow.h"
#include "RowTableModel.h"

#include <QDate>

#include <functional>

namespace ar {

class TfrmARInvoicesFilter;

class TfrmARInvoices : public ui::ListWindow {
    Q_OBJECT
public:
    TfrmARInvoices(const ui::WindowContext& context, bool printerIsA4 = false,
                   QWidget* parent = nullptr);

    ARInvoiceListQuery listQuery() const;
    ui::RowTableModel<ARInvoiceListRow>* model() const { return m_rows; }
    TfrmARInvoicesFilter* invoicesFilter() const { return m_filter; }
    // Tests give the list its own today for the invoices' age.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    QString deleteQuestion(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    QString currentEmail() const override;

private:
    std::optional<ARInvoiceListRow> rowOfKey(qint64 key) const;

    bool m_printerIsA4;
    std::function<QDate()> m_today;
    ui::RowTableModel<ARInvoiceListRow>* m_rows;
    TfrmARInvoicesFilter* m_filter;
    QAction* m_outstandingItem;
};

} // namespace ar
