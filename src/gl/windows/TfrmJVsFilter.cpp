/*
 * Builds the voucher list's filter dialog from a source list and a Posted choice, and copies both
 * into a JVListQuery: the source as the name at the chosen place, and Posted as the matching
 * PostedFilter.
 */
#include "TfrmJVsFilter.h"

#include "FilterListChoice.h"

namespace gl {

namespace {

// The dialog keeps a source as its place in this list.
const QString Sources[] = {SourceAP, SourceAR, SourceGL};

// Codes start at 1, so AP is 1, AR is 2 and GL is 3; applyTo turns a code back into Sources[code -
// 1].
std::vector<std::pair<QString, int>> sourceItems()
{
    std::vector<std::pair<QString, int>> items;
    int code = 1;
    for (const QString& source : Sources)
        items.emplace_back(source, code++);
    return items;
}

} // namespace

TfrmJVsFilter::TfrmJVsFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("JVs Filter"), parent)
    , m_source(new FilterListChoice(*this, QStringLiteral("Source:"), QStringLiteral("Source"),
                                    sourceItems()))
    , m_posted(addChoice(QStringLiteral("Posted"), QStringLiteral("Posted")))
{
    setObjectName(QStringLiteral("frmJVsFilter"));
}

void TfrmJVsFilter::applyTo(JVListQuery& query) const
{
    const std::optional<int> code = m_source->code();
    // No code, or one outside 1..3, leaves the query's source an empty string.
    query.source = code && *code >= 1 && *code <= 3 ? Sources[*code - 1] : QString();
    switch (m_posted->choice()) {
    case ui::YesNoAll::Yes:
        query.posted = PostedFilter::Yes;
        break;
    case ui::YesNoAll::No:
        query.posted = PostedFilter::No;
        break;
    case ui::YesNoAll::All:
        query.posted = PostedFilter::All;
        break;
    }
}

} // namespace gl
