#pragma once
// "Currencies": every currency by name with its exchange rate, the currency window, the delete
// rule (banks, vendors, customers) and the currencies report.

#include "CurrencyRules.h"
#include "ListWindow.h"
#include "RowTableModel.h"

namespace reference {

class TfrmCurrencies : public ui::ListWindow {
    Q_OBJECT
public:
    enum Column { CurrencyName, ExchangeRate, ColumnCount };

    // printerIsA4: reports are laid out on A4 rather than the printer's default paper.
    TfrmCurrencies(const ui::WindowContext& context, bool printerIsA4 = false,
                   QWidget* parent = nullptr);

    ui::RowTableModel<CurrencyRow>* model() const { return m_rows; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;

private:
    bool m_printerIsA4;
    ui::RowTableModel<CurrencyRow>* m_rows;
};

} // namespace reference
