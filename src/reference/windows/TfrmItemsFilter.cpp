/*
 * Filter dialog for the item list, with an item type lookup and a Yes/No/All "Suspended" choice.
 * `applyTo` copies both choices onto a list query. `TfrmItems::listQuery` calls it only while the
 * filter is on.
 */
#include "TfrmItemsFilter.h"

#include "LookupComboBox.h"

namespace reference {

TfrmItemsFilter::TfrmItemsFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("Items Filter"), parent)
    , m_itemType(addLookup(QStringLiteral("Type:"), ui::LookupTable::ItemType,
                           QStringLiteral("ItemTypeID")))
    , m_suspended(addChoice(QStringLiteral("Suspended"), QStringLiteral("Suspended")))
{
    setObjectName(QStringLiteral("frmItemsFilter"));
    m_itemType->setObjectName(QStringLiteral("cboItemType"));
}

void TfrmItemsFilter::applyTo(ItemListQuery& query) const
{
    const std::optional<qint64> type = m_itemType->currentId();
    // No chosen type gives nullopt, which leaves the query unfiltered by type.
    query.itemTypeID = type ? std::optional<int>(static_cast<int>(*type)) : std::nullopt;
    // Each of the three choices maps onto the `ItemSuspended` value of the same name.
    switch (m_suspended->choice()) {
    case ui::YesNoAll::Yes:
        query.suspended = ItemSuspended::Yes;
        break;
    case ui::YesNoAll::No:
        query.suspended = ItemSuspended::No;
        break;
    case ui::YesNoAll::All:
        query.suspended = ItemSuspended::All;
        break;
    }
}

} // namespace reference
