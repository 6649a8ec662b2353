#pragma once

// The line under the title of every GL period report: "Period: 03/1998".

#include "GLPeriod.h"

#include <QString>

namespace gl {

inline QString twoDigitPeriod(int period)
{
    return QStringLiteral("%1").arg(period, 2, 10, QLatin1Char('0'));
}

inline QString periodCaption(core::GLPeriod period)
{
    return u"Period: " + twoDigitPeriod(period.period) + u'/' + QString::number(period.year);
}

} // namespace gl
