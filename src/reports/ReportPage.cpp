/*
 * Reads a prepared page's text back for tests and searches. texts() and textLine() share one
 * helper that picks the non-empty text runs and orders them top to bottom, then left to right.
 * containsText() instead scans every item in paint order for an exact match.
 */
#include "ReportPage.h"

#include <algorithm>

namespace reports {

namespace {

// The returned pointers point into items and stay valid only while that vector is left unchanged.
std::vector<const PageItem*> textItemsInReadingOrder(const std::vector<PageItem>& items)
{
    std::vector<const PageItem*> texts;
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            texts.push_back(&item);
    }
    // The sort is stable, so runs at the same top-left keep their paint order. Tops are compared
    // exactly, so runs whose tops differ by a fraction sort apart.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        if (a->rect.top() != b->rect.top())
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    return texts;
}

} // namespace

QStringList ReportPage::texts() const
{
    QStringList result;
    for (const PageItem* item : textItemsInReadingOrder(m_items))
        result << item->text;
    return result;
}

QString ReportPage::textLine(qreal top, qreal bottom) const
{
    QStringList parts;
    for (const PageItem* item : textItemsInReadingOrder(m_items)) {
        // The range is half-open: textLine(100, 112) takes tops at 100 and 111.9 but not 112.
        if (item->rect.top() >= top && item->rect.top() < bottom)
            parts << item->text;
    }
    return parts.join(QStringLiteral(" | "));
}

bool ReportPage::containsText(const QString& text) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const PageItem& item) {
        return item.kind == PageItem::Kind::Text && item.text == text;
    });
}

} // namespace reports
