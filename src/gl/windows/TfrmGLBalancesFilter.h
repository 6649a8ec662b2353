#pragma once
// "GL Totals Filter": the account type and the year ("All" or one year; unticking "All" starts
// from the company's fiscal year, or 1997 when it has none). The budget list's filter is the
// same dialog under its own caption.

#include "FilterDialog.h"
#include "LedgerYears.h"

namespace gl {

class FilterListChoice;

class TfrmGLBalancesFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmGLBalancesFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    FilterListChoice* type() const { return m_type; }
    ui::AllSpinBox* year() const { return m_year; }
    // The list's query parts as the dialog now stands.
    void applyTo(YearListQuery& query) const;

protected:
    TfrmGLBalancesFilter(const ui::WindowContext& context, const QString& caption, QWidget* parent);

private:
    FilterListChoice* m_type;
    ui::AllSpinBox* m_year;
};

// The year an "All" box starts from when it is unticked: the fiscal year, or 1997 without one.
int filterStartYear(store::Database& db);

} // namespace gl
