#pragma once
// "Taxes": every tax by name with its rate, code and description, the tax window, the delete rule
// (customers, then AR invoices) and the taxes report.

#include "ListWindow.h"
#include "RowTableModel.h"
#include "TaxRules.h"

namespace reference {

class TfrmTaxes : public ui::ListWindow {
    Q_OBJECT
public:
    enum Column { TaxName, Rate, TaxCode, TaxDescription, ColumnCount };

    // printerIsA4: reports are laid out on A4 rather than the printer's default paper.
    TfrmTaxes(const ui::WindowContext& context, bool printerIsA4 = false,
              QWidget* parent = nullptr);

    ui::RowTableModel<TaxRow>* model() const { return m_rows; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;

private:
    bool m_printerIsA4;
    ui::RowTableModel<TaxRow>* m_rows;
};

} // namespace reference
