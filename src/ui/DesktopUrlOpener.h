#pragma once
// The real opener: QDesktopServices, never a shell.

#include "UrlOpener.h"

namespace ui {

class DesktopUrlOpener : public UrlOpener {
public:
    void openUrl(const QUrl& url) override;
};

} // namespace ui
