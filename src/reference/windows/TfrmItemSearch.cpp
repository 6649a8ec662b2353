/*
 * The modal picker behind an invoice line's item. The grid's model reloads through `listItems`
 * with `m_query`, so the type and the sort order in `m_query` decide which rows are fetched and in
 * what order. Typing in either box searches only those loaded rows. `start` resets the dialog and
 * must run before each showing. After `accept`, `currentItemID` reads the chosen row. `m_accepted`
 * keeps the last prefix each box accepted, so a refused keystroke can be undone.
 */
#include "TfrmItemSearch.h"

#include "LookupComboBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reference {

// The model gets three columns (title, width, value), the item ID as each row's key and a loader.
// The loader reads `m_query` at every reload, so query changes take effect only when `reload`
// runs.
TfrmItemSearch::TfrmItemSearch(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_number(new QLineEdit)
    , m_description(new QLineEdit)
    , m_type(new ui::LookupComboBox(context.lookups, ui::LookupTable::ItemType))
    , m_grid(new QTableView)
    , m_rows(new ui::RowTableModel<ItemListRow>(
          {{QStringLiteral("Item no."), 90,
            [](const ItemListRow& row) {
                return row.item.itemNo;
            }},
           {QStringLiteral("Description"), 220,
            [](const ItemListRow& row) {
                return row.item.itemDescription;
            }},
           {QStringLiteral("TypeName"), 120,
            [](const ItemListRow& row) {
                return row.typeName;
            }}},
          [](const ItemListRow& row) { return row.item.itemID; },
          [this] { return listItems(m_context.db, m_query); }, this))
{
    setObjectName(QStringLiteral("frmItemSearch"));
    setWindowTitle(QStringLiteral("Item"));
    setModal(true);
    m_number->setObjectName(QStringLiteral("edtItemNo"));
    m_description->setObjectName(QStringLiteral("edtItemDescription"));
    m_type->setObjectName(QStringLiteral("cboItemType"));
    m_grid->setObjectName(QStringLiteral("grdItems"));
    m_grid->setModel(m_rows);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    for (int column = 0; column < m_rows->columnCount(); ++column)
        m_grid->setColumnWidth(column, m_rows->designWidth(column));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Item no.:"), m_number);
    form->addRow(QStringLiteral("Description:"), m_description);
    form->addRow(QStringLiteral("Type:"), m_type);
    layout->addLayout(form);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    resize(480, 380);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click makes the clicked row current and accepts, so `currentItemID` returns that
    // row.
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(m_number, &QLineEdit::textEdited, this,
            [this](const QString& text) { typed(m_number, ItemOrder::ByNumber, text); });
    connect(m_description, &QLineEdit::textEdited, this,
            [this](const QString& text) { typed(m_description, ItemOrder::ByDescription, text); });
    // Choosing a type narrows the fetched rows. Both boxes are emptied because their prefixes were
    // matched against the old rows. The dialog then stands on the first row of the new list.
    connect(m_type, &ui::LookupComboBox::idChosen, this, [this](std::optional<qint64> id) {
        // The combo gives a qint64 ID and the query holds an int; no choice (nullopt) means every
        // type.
        m_query.itemTypeID = id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
        m_number->clear();
        m_description->clear();
        reload();
        showRow(0);
    });
}

void TfrmItemSearch::start(std::optional<qint64> itemID)
{
    // Resetting the query also drops the sort order left by earlier typing. It must come before
    // `reload` so that the loader sees the defaults.
    m_query = ItemListQuery{};
    m_type->setCurrentId(std::nullopt);
    m_number->clear();
    m_description->clear();
    // Both remembered prefixes are cleared, so a refused first keystroke restores an empty box
    // rather than text from an earlier showing.
    m_accepted[0].clear();
    m_accepted[1].clear();
    reload();
    // `rowOfKey` is negative for an unknown key, and no key is given the value -1. Both cases fall
    // back to row 0.
    const int row = itemID ? m_rows->rowOfKey(*itemID) : -1;
    showRow(row < 0 ? 0 : row);
    m_number->setFocus();
}

std::optional<qint64> TfrmItemSearch::currentItemID() const
{
    const QModelIndex index = m_grid->currentIndex();
    // Returns nullopt when nothing is current or the index lies past the loaded rows, as with an
    // empty list.
    if (!index.isValid() || index.row() >= m_rows->rowCount())
        return std::nullopt;
    return m_rows->rowAt(index.row()).item.itemID;
}

void TfrmItemSearch::reload()
{
    m_rows->reload();
}

void TfrmItemSearch::typed(QLineEdit* box, ItemOrder order, const QString& text)
{
    // Slot 0 belongs to the number box and slot 1 to the description box, matching `m_accepted`.
    const int slot = order == ItemOrder::ByNumber ? 0 : 1;
    // Typing in one box empties the other.
    QLineEdit* other = box == m_number ? m_description : m_number;
    other->clear();
    // The other box was just emptied, so its remembered prefix must be empty too.
    m_accepted[1 - slot].clear();
    // The rows are re-fetched only when the search switches boxes, so they come in the order of
    // the box being typed in. Further keystrokes in the same box do not query again.
    if (m_query.order != order) {
        m_query.order = order;
        reload();
    }
    // An emptied box accepts nothing and leaves the current row where it was.
    if (text.isEmpty()) {
        m_accepted[slot].clear();
        return;
    }
    const std::optional<size_t> found = itemStartingWith(m_rows->rows(), text, order);
    if (!found) {
        // A prefix with no match is refused. For example, with "AB" accepted, typing "ABX" beeps
        // and puts "AB" back. `setText` does not emit `textEdited`, so this does not call `typed`
        // again.
        QApplication::beep();
        box->setText(m_accepted[slot]);
        return;
    }
    m_accepted[slot] = text;
    showRow(static_cast<int>(*found));
}

void TfrmItemSearch::showRow(int row)
{
    // Out-of-range rows are ignored, e.g. row 0 of an empty list leaves the selection as it is.
    if (row >= 0 && row < m_rows->rowCount())
        m_grid->setCurrentIndex(m_rows->index(row, 0));
}

} // namespace reference
