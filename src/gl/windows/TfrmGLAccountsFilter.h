#pragma once
// "GL Accounts Filter": the account type and the "Suspended" choice of the account list.

#include "AccountRules.h"
#include "FilterDialog.h"

namespace gl {

class FilterListChoice;

class TfrmGLAccountsFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmGLAccountsFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    FilterListChoice* type() const { return m_type; }
    ui::YesNoAllGroup* suspended() const { return m_suspended; }
    // The list's query parts as the dialog now stands.
    void applyTo(AccountListQuery& query) const;

private:
    FilterListChoice* m_type;
    ui::YesNoAllGroup* m_suspended;
};

} // namespace gl
