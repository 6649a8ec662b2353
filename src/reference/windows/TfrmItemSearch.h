#pragma once
// "Item": the modal dialog that picks the item of an invoice line. Typing in the number box finds
// the first item whose number begins with the text (case kept), in the description box the first
// whose description does (case ignored); a prefix that matches nothing is refused with a beep.

#include "Items.h"
#include "RowTableModel.h"
#include "WindowContext.h"

#include <QDialog>

class QLineEdit;
class QTableView;

namespace ui {
class LookupComboBox;
}

namespace reference {

class TfrmItemSearch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmItemSearch(const ui::WindowContext& context, QWidget* parent = nullptr);

    // Clears both boxes and the type, shows every item and stands on `itemID` (the first item
    // when it is not there).
    void start(std::optional<qint64> itemID);
    std::optional<qint64> currentItemID() const;

    QLineEdit* numberBox() const { return m_number; }
    QLineEdit* descriptionBox() const { return m_description; }
    ui::LookupComboBox* itemType() const { return m_type; }
    QTableView* grid() const { return m_grid; }
    ui::RowTableModel<ItemListRow>* model() const { return m_rows; }

private:
    void reload();
    void typed(QLineEdit* box, ItemOrder order, const QString& text);
    void showRow(int row);

    ui::WindowContext m_context;
    ItemListQuery m_query;
    QLineEdit* m_number;
    QLineEdit* m_description;
    ui::LookupComboBox* m_type;
    QTableView* m_grid;
    ui::RowTableModel<ItemListRow>* m_rows;
    QString m_accepted[2]; // the text each box last accepted
};

} // namespace reference
