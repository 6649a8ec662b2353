#pragma once

// A prepared page: its drawing primitives in the order they are painted.

#include "PageItem.h"

#include <QStringList>

#include <vector>

namespace reports {

class ReportPage {
public:
    void add(PageItem item) { m_items.push_back(std::move(item)); }
    const std::vector<PageItem>& items() const { return m_items; }

    // The text runs top to bottom, left to right on a line: what tests and searches read.
    QStringList texts() const;
    // The text runs whose top lies within [top, bottom), joined left to right by " | ".
    QString textLine(qreal top, qreal bottom) const;
    bool containsText(const QString& text) const;

private:
    std::vector<PageItem> m_items;
};

} // namespace reports
