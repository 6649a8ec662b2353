/*
 * A top-level help browser: Contents, Back and Forward buttons above a text browser whose history
 * drives the enabled state of Back and Forward. Clicked links do not navigate by themselves;
 * followLink resolves each against the current page and either opens it here through openPage or
 * hands it to the UrlOpener. openPage puts the index in place of any page that is not an existing
 * local file, and the window caption follows each page's document title.
 */
#include "TfrmHelp.h"

#include "UrlOpener.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

QToolButton* toolButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

bool isHelpPage(const QUrl& url)
{
    // A link with no scheme also counts as a help page; relative links resolved against a file
    // page come out as local files.
    return url.isLocalFile() || url.scheme().isEmpty();
}

} // namespace

TfrmHelp::TfrmHelp(QUrl indexPage, UrlOpener& opener, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_index(std::move(indexPage))
    , m_opener(opener)
{
    setObjectName(QStringLiteral("frmHelp"));
    // Help left open does not keep the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    buildWindow();
    resize(640, 560);
    refreshTitle();
}

void TfrmHelp::buildWindow()
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlTools"));
    auto* tools = new QHBoxLayout(strip);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    m_contents = toolButton(QStringLiteral("Contents"), QStringLiteral("btnContents"), strip);
    m_back = toolButton(QStringLiteral("Back"), QStringLiteral("btnBack"), strip);
    m_forward = toolButton(QStringLiteral("Forward"), QStringLiteral("btnForward"), strip);
    // The platform's standard history keys work even while the focus is in the browser.
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    tools->addWidget(m_contents);
    tools->addWidget(m_back);
    tools->addWidget(m_forward);
    tools->addStretch();

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    // Links are followed here, so a missing page opens the index and a web address goes to the
    // desktop rather than into an empty page.
    m_browser->setOpenLinks(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(m_browser, 1);

    connect(m_contents, &QToolButton::clicked, this, &TfrmHelp::contents);
    connect(m_back, &QToolButton::clicked, this, &TfrmHelp::back);
    connect(m_forward, &QToolButton::clicked, this, &TfrmHelp::forward);
    // Both buttons start disabled and follow the browser's history from then on.
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &TfrmHelp::followLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &TfrmHelp::refreshTitle);
}

void TfrmHelp::showPage(const QUrl& page)
{
    openPage(page);
    // show() alone would leave a minimized window minimized; raise and activateWindow then bring
    // it in front of the program's other windows.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

QUrl TfrmHelp::currentPage() const
{
    return m_browser->source();
}

void TfrmHelp::back()
{
    m_browser->backward();
}

void TfrmHelp::forward()
{
    m_browser->forward();
}

void TfrmHelp::contents()
{
    openPage(m_index);
}

void TfrmHelp::followLink(const QUrl& link)
{
    // Resolving first lets relative links between help pages work.
    const QUrl target = m_browser->source().resolved(link);
    if (isHelpPage(target))
        openPage(target);
    else
        m_opener.openUrl(link);
}

void TfrmHelp::openPage(const QUrl& page)
{
    const QUrl shown = pageOrIndex(page);
    // Only when the very same address, fragment included, is already shown does it just scroll to
    // the anchor instead of setting the source again.
    if (shown == m_browser->source())
        m_browser->scrollToAnchor(shown.fragment());
    else
        m_browser->setSource(shown);
}

QUrl TfrmHelp::pageOrIndex(const QUrl& page) const
{
    // A web address, a missing file or a directory all give the index.
    if (page.isLocalFile() && QFileInfo(page.toLocalFile()).isFile())
        return page;
    return m_index;
}

void TfrmHelp::refreshTitle()
{
    const QString title = m_browser->documentTitle();
    // A page without its own title gets the fixed caption.
    setWindowTitle(title.isEmpty() ? QStringLiteral("Tamsel Professional Help") : title);
}

} // namespace ui
