#pragma once
// "Customers": the customer list by name or number, filtered by salesman, type, currency and
// suspension, with the customer window, the delete rule (jobs before invoices), the customer's
// invoices and payments and the customer list report.

#include "Customers.h"
#include "PartyListWindow.h"

namespace ar {

class TfrmCustomersFilter;
class TfrmCustomersFind;

class TfrmCustomers : public ui::PartyListWindow {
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

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    std::optional<ListedParty> listedParty(qint64 key) const override;

private:
    std::optional<CustomerListRow> rowOfKey(qint64 key) const;

    bool m_printerIsA4;
    ui::RowTableModel<CustomerListRow>* m_rows;
    TfrmCustomersFilter* m_filter;
    TfrmCustomersFind* m_find;
};

} // namespace ar
