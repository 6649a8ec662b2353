#pragma once
// The distribution lines of a voucher, or of a document that becomes one (an AP invoice): the
// amount, the account's number and its name. An account is refused when it is unknown, or
// suspended on a line that is new or whose account changes, however it was chosen.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "JVRecords.h"
#endif
#include "LinesModel.h"
#include "WindowContext.h"

#include <optional>

namespace gl {

class JVLinesModel : public ui::LinesModel<JVLine> {
public:
    enum Column { Amount, GLAccount, AccountName, ColumnCount };
    // The Name column's GLAccountID, as its drop-down sets it.
    static constexpr int AccountIdRole = ValueRole;

    // messageParent: the window the refusals are shown over.
    JVLinesModel(const ui::WindowContext& context, QWidget* messageParent,
                 QObject* parent = nullptr);

    JVTotals totals() const { return totalsOf(lines()); }

    // A cell as the grid's editors set it; false when refused (the user has been told).
    bool setAmountText(int row, const QString& text);
    bool setAccountNumber(int row, const QString& number);
    bool setAccountId(int row, std::optional<int> glAccountID);
    std::optional<int> accountIdAt(int row) const;
};

} // namespace gl
