#pragma once
// "Salesmen": every salesman by last and first name, the salesman window, the delete rule (no
// customer of the salesman), the E-Mail pop-up and the salesmen report.

#include "ListWindow.h"
#include "RowTableModel.h"
#include "Salesmen.h"

namespace reference {

class TfrmSalesmen : public ui::ListWindow {
    Q_OBJECT
public:
    TfrmSalesmen(const ui::WindowContext& context, bool printerIsA4 = false,
                 QWidget* parent = nullptr);

    ui::RowTableModel<SalesmanRow>* model() const { return m_rows; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    QString currentEmail() const override;
    ui::PhoneCall currentPhone() const override;

private:
    std::optional<SalesmanRow> rowOfKey(qint64 key) const;

    bool m_printerIsA4;
    ui::RowTableModel<SalesmanRow>* m_rows;
};

} // namespace reference
