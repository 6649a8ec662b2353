#pragma once
// "Items": the item list by number or description, filtered by type and suspension, with the
// item window, the delete rule (no invoice line of the item) and the items report.

#include "Items.h"
#include "ListWindow.h"
#include "RowTableModel.h"

namespace reference {

class TfrmItemsFilter;
class TfrmItemsFind;

class TfrmItems : public ui::ListWindow {
    Q_OBJECT
public:
    enum Sort { ByNumber, ByDescription };

    TfrmItems(const ui::WindowContext& context, bool printerIsA4 = false,
              QWidget* parent = nullptr);

    ItemListQuery listQuery() const;
    ui::RowTableModel<ItemListRow>* model() const { return m_rows; }
    TfrmItemsFilter* itemsFilter() const { return m_filter; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;

private:
    bool m_printerIsA4;
    ui::RowTableModel<ItemListRow>* m_rows;
    TfrmItemsFilter* m_filter;
    TfrmItemsFind* m_find;
};

} // namespace reference
