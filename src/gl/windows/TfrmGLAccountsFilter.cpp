/*
 * Builds the accounts filter dialog from a type list choice and a Yes/No/All group for suspension.
 * applyTo copies the dialog's current state into an AccountListQuery for the list window to use.
 */
#include "TfrmGLAccountsFilter.h"

#include "FilterListChoice.h"

namespace gl {

namespace {

std::vector<std::pair<QString, int>> typeItems()
{
    std::vector<std::pair<QString, int>> items;
    // The type list follows FilterTypeOrder, with each code's name as caption and the code as
    // value.
    for (int code : FilterTypeOrder)
        items.emplace_back(accountTypeName(code), code);
    return items;
}

} // namespace

TfrmGLAccountsFilter::TfrmGLAccountsFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("GL Accounts Filter"), parent)
    , m_type(new FilterListChoice(*this, QStringLiteral("Type:"), QStringLiteral("AccountType"),
                                  typeItems()))
    , m_suspended(addChoice(QStringLiteral("Suspended"), QStringLiteral("Suspended")))
{
    setObjectName(QStringLiteral("frmGLAccountsFilter"));
}

void TfrmGLAccountsFilter::applyTo(AccountListQuery& query) const
{
    // Takes the chosen type code as it stands in the choice.
    query.accountType = m_type->code();
    // Maps each Yes/No/All choice to the matching suspension filter value.
    switch (m_suspended->choice()) {
    case ui::YesNoAll::Yes:
        query.suspended = SuspendedFilter::Yes;
        break;
    case ui::YesNoAll::No:
        query.suspended = SuspendedFilter::No;
        break;
    case ui::YesNoAll::All:
        query.suspended = SuspendedFilter::All;
        break;
    }
}

} // namespace gl
