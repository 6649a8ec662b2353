/*
 * Hands the URL to QDesktopServices and does not look at its result.
 */
#include "DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

void DesktopUrlOpener::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace ui
