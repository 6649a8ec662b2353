#pragma once
// "GL Budget Filter": the GL totals filter applied to the budget list.

#include "TfrmGLBalancesFilter.h"

namespace gl {

class TfrmGLBudgetFilter : public TfrmGLBalancesFilter {
    Q_OBJECT
public:
    explicit TfrmGLBudgetFilter(const ui::WindowContext& context, QWidget* parent = nullptr);
};

} // namespace gl
