/*
 * Builds the filter dialog shared by the GL totals and budget lists. It holds a type choice and a
 * year limit, and applyTo copies both into a YearListQuery. The protected constructor takes the
 * caption, so a subclass reuses the same two controls under its own title.
 */
#include "TfrmGLBalancesFilter.h"

#include "AccountRules.h"
#include "AllSpinBox.h"
#include "CompanyRecord.h"
#include "FilterListChoice.h"

namespace gl {

namespace {

// The type choices in FilterTypeOrder's order, each shown by its accountTypeName and carrying its
// code.
std::vector<std::pair<QString, int>> typeItems()
{
    std::vector<std::pair<QString, int>> items;
    for (int code : FilterTypeOrder)
        items.emplace_back(accountTypeName(code), code);
    return items;
}

} // namespace

int filterStartYear(store::Database& db)
{
    const std::optional<company::Company> company = company::readCompany(db);
    // A missing company record and a stored fiscal year of 0 are both treated as having no fiscal
    // year and take the same default.
    return company && company->fiscalYear != 0 ? company->fiscalYear : 1997;
}

TfrmGLBalancesFilter::TfrmGLBalancesFilter(const ui::WindowContext& context, QWidget* parent)
    : TfrmGLBalancesFilter(context, QStringLiteral("GL Totals Filter"), parent)
{
    setObjectName(QStringLiteral("frmGLBalancesFilter"));
}

TfrmGLBalancesFilter::TfrmGLBalancesFilter(const ui::WindowContext& context, const QString& caption,
                                           QWidget* parent)
    : ui::FilterDialog(context, caption, parent)
    , m_type(new FilterListChoice(*this, QStringLiteral("Type:"), QStringLiteral("AccountType"),
                                  typeItems()))
    , m_year(addLimit(QStringLiteral("Year:"), QStringLiteral("GLYear"), 0, 2050,
                      filterStartYear(context.db)))
{}

// Both parts are overwritten on each call, so a query reused across calls never keeps an earlier
// type or year.
void TfrmGLBalancesFilter::applyTo(YearListQuery& query) const
{
    query.accountType = m_type->code();
    query.glYear = m_year->value();
}

} // namespace gl
