/*
 * Sets up the shared find dialog for accounts: its title, number and name captions, and the GL
 * account lookup table.
 */
#include "TfrmGLAccountsFind.h"

namespace gl {

TfrmGLAccountsFind::TfrmGLAccountsFind(const ui::WindowContext& context, QWidget* parent)
    : ui::FindDialog(context, QStringLiteral("Find Account"), QStringLiteral("Account no."),
                     QStringLiteral("Name"), ui::LookupTable::GLAccnt, parent)
{
    setObjectName(QStringLiteral("frmGLAccountsFind"));
}

} // namespace gl
