#pragma once
// "mailto:" and "http://" addresses built from their parts, so that a typed address can never
// smuggle a second scheme, a query or a command into what the desktop opens.

#include <QString>
#include <QUrl>

#include <optional>

class QWidget;

namespace ui {

class Messages;
class UrlOpener;

// nullopt for an empty address or one with blanks or control characters.
std::optional<QUrl> mailtoUrl(const QString& address);
// "www.example.com/page?x=1" -> http://www.example.com/page?x=1; a leading "http://" is allowed.
std::optional<QUrl> webUrl(const QString& address);

QString invalidMailAddressMessage(const QString& address);
QString invalidWebAddressMessage(const QString& address);

// Open the address, or tell the user why not. True when opened.
bool openMailAddress(const QString& address, UrlOpener& opener, Messages& messages,
                     QWidget* parent = nullptr);
bool openWebAddress(const QString& address, UrlOpener& opener, Messages& messages,
                    QWidget* parent = nullptr);

} // namespace ui
