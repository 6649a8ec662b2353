#pragma once
// "Item Types": every item type by name, the type window, the delete rule (no item of the
// type) and the item types report.

#include "ItemTypes.h"
#include "ListWindow.h"
#include "RowTableModel.h"

namespace reference {

class TfrmItemTypes : public ui::ListWindow {
    Q_OBJECT
public:
    TfrmItemTypes(const ui::WindowContext& context, bool printerIsA4 = false,
                  QWidget* parent = nullptr);

    ui::RowTableModel<ItemTypeRow>* model() const { return m_rows; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;

private:
    bool m_printerIsA4;
    ui::RowTableModel<ItemTypeRow>* m_rows;
};

} // namespace reference
