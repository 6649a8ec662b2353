/*
 * Reuses the GL totals filter's type and year controls under the budget caption and its own object
 * name.
 */
#include "TfrmGLBudgetFilter.h"

namespace gl {

TfrmGLBudgetFilter::TfrmGLBudgetFilter(const ui::WindowContext& context, QWidget* parent)
    : TfrmGLBalancesFilter(context, QStringLiteral("GL Budget Filter"), parent)
{
    setObjectName(QStringLiteral("frmGLBudgetFilter"));
}

} // namespace gl
