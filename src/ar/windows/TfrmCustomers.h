#pragma once
// "Customers": the customer list by name or number, filtered by salesman, type, currency and
// suspension, with the customer window, the delete rule (jobs before invoices), the customer's
// invoices and payments and the customer list report.

#include "Customers.h"
#include "ListWindow.h"
#include "RowTableModel.h"

#include <functional>

namespace ar {

class TfrmCustomersFilter;
class TfrmCustomersFind;

class TfrmCustomers : public ui::ListWindow {
    Q_OBJECT
public:
    enum Column { CustomerNo, CustomerName, Contact, Phone, Balance, ColumnCount };
    enum Sort { ByNumber, ByName };

    // printerIsA4: reports are laid out on A4 rather than the printer's default paper.
    TfrmCustomers(const ui::WindowContext& context, bool printerIsA4 = false,
                  QWidget* parent = nullptr);

    // The rows as the window now asks for them: its order and, while it is on, its filter.
    CustomerListQuery listQuery() const;
    ui::RowTableModel<CustomerListRow>* model() const { return m_rows; }
    TfrmCustomersFilter* customersFilter() const { return m_filter; }
    TfrmCustomersFind* customersFind() const { return m_find; }
    QAction* invoicesAction() const { return m_invoices; }
    QAction* paymentsAction() const { return m_payments; }

    // The AR invoice and payment lists, shown filtered on one customer; the program provides
    // them.
    // Without one the command stays disabled.
    using CustomerListOpener = std::function<void(qint64 customerID)>;
    void setInvoicesOpener(CustomerListOpener opener);
    void setPaymentsOpener(CustomerListOpener opener);

    void showInvoices();
    void showPayments();

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    QString currentEmail() const override;
    ui::PhoneCall currentPhone() const override;

private:
    std::optional<CustomerListRow> rowOfKey(qint64 key) const;
    void openForCurrent(const QString& right, const QString& displayName,
                        const CustomerListOpener& opener);

    bool m_printerIsA4;
    ui::RowTableModel<CustomerListRow>* m_rows;
    TfrmCustomersFilter* m_filter;
    TfrmCustomersFind* m_find;
    QAction* m_invoices;
    QAction* m_payments;
    CustomerListOpener m_invoicesOpener;
    CustomerListOpener m_paymentsOpener;
};

} // namespace ar
