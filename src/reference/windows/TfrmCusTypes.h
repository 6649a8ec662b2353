#pragma once
// "Customer Types": every customer type by name, the type window, the delete rule (no customer of
// the type) and the customer types report.

#include "CustomerTypes.h"
#include "ListWindow.h"
#include "RowTableModel.h"

namespace reference {

class TfrmCusTypes : public ui::ListWindow {
    Q_OBJECT
public:
    TfrmCusTypes(const ui::WindowContext& context, bool printerIsA4 = false,
                 QWidget* parent = nullptr);

    ui::RowTableModel<CustomerTypeRow>* model() const { return m_rows; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;

private:
    bool m_printerIsA4;
    ui::RowTableModel<CustomerTypeRow>* m_rows;
};

} // namespace reference
