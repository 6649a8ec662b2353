#pragma once
// Hands a finished address to the desktop. Windows build the QUrl from its parts (AddressUrls.h);
// tests record the QUrl instead of starting a mail program or a browser.

class QUrl;

namespace ui {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openUrl(const QUrl& url) = 0;
};

} // namespace ui
