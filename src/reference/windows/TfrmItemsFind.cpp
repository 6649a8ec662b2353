/*
 * Sets up the shared find dialog for items: its caption, the two field labels and the item lookup
 * table.
 */
#include "TfrmItemsFind.h"

namespace reference {

TfrmItemsFind::TfrmItemsFind(const ui::WindowContext& context, QWidget* parent)
    : ui::FindDialog(context, QStringLiteral("Find Item"), QStringLiteral("Item no."),
                     QStringLiteral("Description"), ui::LookupTable::Item, parent)
{
    setObjectName(QStringLiteral("frmItemsFind"));
}

} // namespace reference
