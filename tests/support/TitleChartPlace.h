#pragma once

// Where a list report's chart sits among its title lines.

#include "Report.h"
#include "ReportBand.h"
#include "ReportElement.h"

#include <algorithm>
#include <optional>

namespace testsupport {

// Where a list's title chart starts and where the text of its title ends, in points; nothing when
// the title holds no chart.
struct TitleChartPlace {
    qreal chartTop = 0;
    qreal textBottom = 0;
};

inline std::optional<TitleChartPlace> titleChartPlace(const reports::Report& report)
{
    const reports::ReportBand* title = report.band(reports::BandKind::Title);
    if (title == nullptr)
        return std::nullopt;
    std::optional<TitleChartPlace> place;
    qreal textBottom = 0;
    for (const auto& element : title->elements()) {
        if (element->kind() == reports::ElementKind::Chart)
            place = TitleChartPlace{element->rect.top(), 0};
        else
            textBottom = std::max(textBottom, element->rect.bottom());
    }
    if (place)
        place->textBottom = textBottom;
    return place;
}

} // namespace testsupport
