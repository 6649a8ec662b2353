#include "WebPage.h"

#include "ReferenceMessages.h"

namespace reference {

namespace {

constexpr int WebPageLength = 30;

} // namespace

WebPageEntry webPageEntry(const QString& typed)
{
    static const QString Scheme = QStringLiteral("http://");
    QString text = typed.trimmed();
    if (text.startsWith(Scheme, Qt::CaseInsensitive))
        text = text.mid(Scheme.size());
    if (std::optional<core::Problem> problem = webPageRefusal(text))
        return WebPageEntry{QString(), std::move(problem)};
    return WebPageEntry{text, std::nullopt};
}

std::optional<core::Problem> webPageRefusal(const QString& webPage)
{
    if (webPage.size() > WebPageLength)
        return core::Problem{messages::WebPageTooLong, QStringLiteral("WebPage")};
    return std::nullopt;
}

} // namespace reference
