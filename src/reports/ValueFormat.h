#pragma once

// How a report value reads on a page (through a display mask) and in a CSV file.

#include "ReportValue.h"

class QLocale;

namespace reports {

enum class DisplayMask {
    None,       // the value as it stands: text, a whole number, money and dates in their masks
    Money,      // "#,###,##0.00#;(#,###,##0.00#)"
    Date,       // "dd mmm yy"
    Hours,      // "0.00#"
    HoursTotal, // "0.00"
};

QString formatValue(const ReportValue& value, DisplayMask mask, const QLocale& locale);

// Plain text for programs: money "-1234.56", dates "YYYY-MM-DD", numbers without grouping.
QString plainValue(const ReportValue& value);
// The same added to the end of `text`; numbers and dates without a text of their own on the way
// (an export writes one for every field of every row).
void appendPlainValue(QString& text, const ReportValue& value);

// Field order for group breaks: equal values keep the group together.
bool sameValue(const ReportValue& a, const ReportValue& b);

} // namespace reports
