#pragma once
// "Vendors": the vendor list by name or number, filtered by currency and suspension, with the
// vendor window, the delete rule, the vendor's invoices and cheques and the vendor list report.

#include "PartyListWindow.h"
#include "Vendors.h"

namespace ap {

class TfrmVendorsFilter;
class TfrmVendorsFind;

class TfrmVendors : public ui::PartyListWindow {
    Q_OBJECT
public:
    enum Column { VendorNo, VendorName, Phone, Contact, Balance, ColumnCount };
    enum Sort { ByNumber, ByName };

    // printerIsA4: reports are laid out on A4 rather than the printer's default paper.
    TfrmVendors(const ui::WindowContext& context, bool printerIsA4 = false,
                QWidget* parent = nullptr);

    // The rows as the window now asks for them: its order and, while it is on, its filter.
    VendorListQuery listQuery() const;
    ui::RowTableModel<VendorListRow>* model() const { return m_rows; }
    TfrmVendorsFilter* vendorsFilter() const { return m_filter; }
    TfrmVendorsFind* vendorsFind() const { return m_find; }
    // A vendor's payments are its cheques.
    QAction* chequesAction() const { return paymentsAction(); }
    void setChequesOpener(PartyListOpener opener) { setPaymentsOpener(std::move(opener)); }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    std::optional<ListedParty> listedParty(qint64 key) const override;

private:
    std::optional<VendorListRow> rowOfKey(qint64 key) const;

    bool m_printerIsA4;
    ui::RowTableModel<VendorListRow>* m_rows;
    TfrmVendorsFilter* m_filter;
    TfrmVendorsFind* m_find;
};

} // namespace ap
