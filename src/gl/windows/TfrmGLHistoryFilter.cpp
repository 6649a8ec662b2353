#include "TfrmGLHistoryFilter.h"

#include "AccountRules.h"
#include "AllSpinBox.h"
#include "FilterListChoice.h"
#include "LookupComboBox.h"
#include "TfrmGLBalancesFilter.h"

namespace gl {

namespace {

std::vector<std::pair<QString, int>> typeItems()
{
    std::vector<std::pair<QString, int>> items;
    for (int code : FilterTypeOrder)
        items.emplace_back(accountTypeName(code), code);
    return items;
}

} // namespace

TfrmGLHistoryFilter::TfrmGLHistoryFilter(const ui::WindowContext& context, QWidget* parent)
    : ui::FilterDialog(context, QStringLiteral("GL History Filter"), parent)
    , m_account(addLookup(QStringLiteral("Account:"), ui::LookupTable::GLAccnt,
                          QStringLiteral("GLAccountID")))
    , m_type(new FilterListChoice(*this, QStringLiteral("Type:"), QStringLiteral("AccountType"),
                                  typeItems()))
    , m_year(addLimit(QStringLiteral("Year:"), QStringLiteral("GLYear"), 0, 2050,
                      filterStartYear(context.db)))
    , m_period(addLimit(QStringLiteral("Period:"), QStringLiteral("GLPeriod"), 1, 12, 1))
{
    setObjectName(QStringLiteral("frmGLHistoryFilter"));
}

void TfrmGLHistoryFilter::applyTo(HistoryListQuery& query) const
{
    if (const std::optional<qint64> id = m_account->currentId())
        query.glAccountID = static_cast<int>(*id);
    query.accountType = m_type->code();
    query.glYear = m_year->value();
    query.glPeriod = m_period->value();
}

} // namespace gl
