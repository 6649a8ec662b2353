/*
 * Turns the build's version macros into the full version text and the shown caption.
 */
#include "Version.h"

namespace core {

QString programVersion()
{
    return QStringLiteral(TAMSEL_VERSION);
}

QString programVersionCaption()
{
    return QStringLiteral("Version %1.%2").arg(TAMSEL_VERSION_MAJOR).arg(TAMSEL_VERSION_MINOR);
}

} // namespace core
