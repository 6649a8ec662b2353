#pragma once
// "Vendors": the vendor list by name or number, filtered by currency and suspension, with the
// vendor window, the delete rule, the vendor's invoices and cheques and the vendor list report.

#include "ListWindow.h"
#include "RowTableModel.h"
#include "Vendors.h"

#include <functional>

namespace ap {

class TfrmVendorsFilter;
class TfrmVendorsFind;

class TfrmVendors : public ui::ListWindow {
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
    QAction* invoicesAction() const { return m_invoices; }
    QAction* chequesAction() const { return m_cheques; }

    // The AP invoice and cheque lists, shown filtered on one vendor; the program provides them.
    // Without one the command stays disabled.
    using VendorListOpener = std::function<void(qint64 vendorID)>;
    void setInvoicesOpener(VendorListOpener opener);
    void setChequesOpener(VendorListOpener opener);

    void showInvoices();
    void showCheques();

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    QString currentEmail() const override;
    ui::PhoneCall currentPhone() const override;

private:
    std::optional<VendorListRow> rowOfKey(qint64 key) const;
    void openForCurrent(const QString& right, const QString& displayName,
                        const VendorListOpener& opener);

    bool m_printerIsA4;
    ui::RowTableModel<VendorListRow>* m_rows;
    TfrmVendorsFilter* m_filter;
    TfrmVendorsFind* m_find;
    QAction* m_invoices;
    QAction* m_cheques;
    VendorListOpener m_invoicesOpener;
    VendorListOpener m_chequesOpener;
};

} // namespace ap
