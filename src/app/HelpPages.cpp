/*
 * Maps a help context number to an HTML page in the help directory and shows it in one help
 * window, which is made on first use and reused afterwards. pageFor falls back to index.html when
 * the context has no name or its file is not on disk, so every request opens some page. The index
 * path itself is not checked.
 */
#include "HelpPages.h"

#include "DataLocation.h"
#include "TfrmHelp.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// Help contexts and their pages. A context without a page falls back to the index.
const QHash<int, QString>& pageNames()
{
    // The table is built on the first call. Context 0, which showIndex passes, has no entry here,
    // so it always gets the index.
    static const QHash<int, QString> names = {
        {100, QStringLiteral("accounts-payable")},
        {110, QStringLiteral("vendors")},
        {120, QStringLiteral("ap-invoices")},
        {130, QStringLiteral("ap-cheques")},
        {200, QStringLiteral("accounts-receivable")},
        {210, QStringLiteral("customers")},
        {220, QStringLiteral("ar-invoices")},
        {230, QStringLiteral("ar-payments")},
        {240, QStringLiteral("salesmen")},
        {250, QStringLiteral("customer-types")},
        {260, QStringLiteral("items")},
        {270, QStringLiteral("taxes")},
        {280, QStringLiteral("item-types")},
        {300, QStringLiteral("general-ledger")},
        {310, QStringLiteral("gl-accounts")},
        {320, QStringLiteral("journal-vouchers")},
        {330, QStringLiteral("gl-budget")},
        {340, QStringLiteral("gl-totals")},
        {350, QStringLiteral("gl-history")},
        {360, QStringLiteral("financial-statements")},
        {400, QStringLiteral("general")},
        {410, QStringLiteral("your-company")},
        {420, QStringLiteral("banks")},
        {430, QStringLiteral("currencies")},
        {440, QStringLiteral("bank-book")},
        {445, QStringLiteral("bank-reconciliation")},
        {470, QStringLiteral("security")},
        {510, QStringLiteral("technical-support")},
        {520, QStringLiteral("source-code")},
        {600, QStringLiteral("time-billing")},
        {610, QStringLiteral("jobs")},
        {630, QStringLiteral("employees")},
        {640, QStringLiteral("task-types")},
        // Time sheets and the time reports
        {620, QStringLiteral("time-sheets")},
    };
    return names;
}

} // namespace

HelpPages::HelpPages(QString helpDirectory, ui::UrlOpener& opener)
    : m_directory(std::move(helpDirectory))
    , m_opener(opener)
{}

HelpPages::~HelpPages() = default;

QString HelpPages::helpDirectoryOf(const QString& programDirectory)
{
    return store::programPlaces(programDirectory).helpDirectory;
}

QUrl HelpPages::pageFor(int helpContext) const
{
    const QDir dir(m_directory);
    // value() gives an empty string for an unknown context, and then the file check is skipped.
    const QString name = pageNames().value(helpContext);
    if (!name.isEmpty()) {
        const QString page = dir.filePath(name + u".html");
        // A mapped page missing from disk also falls back. For example, context 110 with no
        // vendors.html in the folder opens index.html.
        if (QFileInfo::exists(page))
            return QUrl::fromLocalFile(page);
    }
    return indexPage();
}

QUrl HelpPages::indexPage() const
{
    return QUrl::fromLocalFile(QDir(m_directory).filePath(QStringLiteral("index.html")));
}

void HelpPages::showHelp(int helpContext)
{
    // The window is created once, starting on the index, and every later request reuses it. It
    // belongs to this object.
    if (!m_window)
        m_window = std::make_unique<ui::TfrmHelp>(indexPage(), m_opener);
    m_window->showPage(pageFor(helpContext));
}

} // namespace app
