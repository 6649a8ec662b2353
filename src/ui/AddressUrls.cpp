/*
 * Turns a typed address into a mailto or http URL, or refuses it. mailtoUrl and webUrl first run
 * the text through isSafeAddressText. The mail address then gets a shape check, and the web
 * address is split into host, port, path, query and fragment. Either way each part is set on a
 * fresh QUrl, so the scheme comes only from the code. openMailAddress and openWebAddress call them
 * and hand a built URL to the UrlOpener; otherwise they show the matching message through Messages
 * and open nothing.
 */
#include "AddressUrls.h"

#include "Messages.h"
#include "UrlOpener.h"

#include <algorithm>

namespace ui {

namespace {

bool isSafeAddressText(const QString& address)
{
    if (address.trimmed().isEmpty())
        return false;
    return std::none_of(address.cbegin(), address.cend(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control;
    });
}

} // namespace

std::optional<QUrl> mailtoUrl(const QString& address)
{
    // A mail address has exactly one "@" with text on both sides; "?" would start header fields.
    if (!isSafeAddressText(address) || address.count(u'@') != 1 || address.startsWith(u'@') ||
        address.endsWith(u'@') || address.contains(u'?') || address.contains(u':')) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the address as literal text: a "%" in it is kept as a character rather
    // than read as an escape.
    url.setPath(address, QUrl::DecodedMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QUrl> webUrl(const QString& address)
{
    QString rest = address;
    const QString prefix = QStringLiteral("http://");
    if (rest.startsWith(prefix, Qt::CaseInsensitive))
        rest = rest.mid(prefix.size());
    if (!isSafeAddressText(rest))
        return std::nullopt;

    QString fragment;
    // Parts are cut from the end in the order fragment, query, path, so a "?" or "/" after "#"
    // stays in the fragment. E.g. "h.com:8080/p?x=1#top" gives fragment "top", query "x=1", path
    // "/p" and host text "h.com:8080".
    if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0) {
        fragment = rest.mid(hash + 1);
        rest = rest.left(hash);
    }
    QString query;
    if (const qsizetype question = rest.indexOf(u'?'); question >= 0) {
        query = rest.mid(question + 1);
        rest = rest.left(question);
    }
    QString path;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        path = rest.mid(slash);
        rest = rest.left(slash);
    }
    QString host = rest;
    int port = -1;
    // The last colon splits off the port, which must be a whole number from 1 to 65535, so
    // "h.com:0" and "h.com:" are refused.
    if (const qsizetype colon = host.lastIndexOf(u':'); colon >= 0) {
        bool ok = false;
        port = host.mid(colon + 1).toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            return std::nullopt;
        host = host.left(colon);
    }
    // An "@" would put user info in front of the host, so it is refused.
    if (host.isEmpty() || host.contains(u'@'))
        return std::nullopt;

    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host, QUrl::StrictMode);
    // In StrictMode a host QUrl cannot accept is not set, so an empty host here means refusal.
    if (url.host().isEmpty())
        return std::nullopt;
    // A port of -1 means none was typed, so the URL gets none.
    if (port > 0)
        url.setPort(port);
    url.setPath(path, QUrl::DecodedMode);
    if (!query.isEmpty())
        url.setQuery(query, QUrl::DecodedMode);
    if (!fragment.isEmpty())
        url.setFragment(fragment, QUrl::DecodedMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString invalidMailAddressMessage(const QString& address)
{
    return u"'" + address + u"' is not a valid e-mail address";
}

QString invalidWebAddressMessage(const QString& address)
{
    return u"'" + address + u"' is not a valid web address";
}

bool openMailAddress(const QString& address, UrlOpener& opener, Messages& messages, QWidget* parent)
{
    const std::optional<QUrl> url = mailtoUrl(address);
    if (!url) {
        messages.error(invalidMailAddressMessage(address), parent);
        return false;
    }
    opener.openUrl(*url);
    return true;
}

bool openWebAddress(const QString& address, UrlOpener& opener, Messages& messages, QWidget* parent)
{
    const std::optional<QUrl> url = webUrl(address);
    if (!url) {
        messages.error(invalidWebAddressMessage(address), parent);
        return false;
    }
    opener.openUrl(*url);
    return true;
}

} // namespace ui
