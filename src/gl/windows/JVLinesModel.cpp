/*
 * Sets up the generic lines model for JVLine with three columns: the amount, and the account's
 * number and name, both of which write glAccountID. The two account columns share one rule that
 * looks the account up in the database, so a typed number and a picked name are refused the same
 * way. The setters go through setData with the roles the grid's editors use.
 */
#include "JVLinesModel.h"

#include "AccountRules.h"
#include "GLMessages.h"
#include "GLWindowTexts.h"
#include "LineColumns.h"

namespace gl {

namespace {

// A line counts as blank only with no seq, no account and a zero amount; a line whose seq is not 0
// is never blank.
bool isBlank(const JVLine& line)
{
    return line.seq == 0 && !line.glAccountID && line.glAmount.isZero();
}

ui::LineAccountRule accountRule(store::Database& db)
{
    ui::LineAccountRule rule;
    // An unknown account number gives no id.
    rule.idOfNumber = [&db](const QString& number) -> std::optional<int> {
        const std::optional<GLAccountRow> account = accountByNumber(db, number);
        return account ? std::optional<int>(account->glAccountID) : std::nullopt;
    };
    // A missing account is refused on every check; a suspended one only on a line that is new or
    // whose account changed, so an unchanged line on a suspended account passes.
    rule.refusal = [&db](int glAccountID, bool newOrChanged) -> std::optional<QString> {
        const std::optional<GLAccountRow> account = accountById(db, glAccountID);
        if (!account)
            return windowtexts::CellAccountNotFound;
        if (account->suspended && newOrChanged)
            return messages::AccountSuspended;
        return std::nullopt;
    };
    rule.notFound = windowtexts::CellAccountNotFound;
    return rule;
}

std::vector<ui::LineColumn<JVLine>> columns(const ui::WindowContext& context)
{
    const ui::LineAccountRule rule = accountRule(context.db);
    // The order must follow the Column enum: Amount 0, GLAccount 1, AccountName 2.
    return {
        ui::amountColumn<JVLine>(QStringLiteral("Amount"), 110, &JVLine::glAmount, context.locale),
        ui::accountNumberColumn<JVLine>(QStringLiteral("GL Account"), 90, &JVLine::glAccountID,
                                        context.lookups, rule),
        ui::accountNameColumn<JVLine>(QStringLiteral("Name"), 200, &JVLine::glAccountID,
                                      context.lookups, rule),
    };
}

} // namespace

JVLinesModel::JVLinesModel(const ui::WindowContext& context, QWidget* messageParent,
                           QObject* parent)
    : ui::LinesModel<JVLine>(columns(context), isBlank, context.messages, messageParent, parent)
{}

bool JVLinesModel::setAmountText(int row, const QString& text)
{
    return setData(index(row, Amount), text, Qt::EditRole);
}

bool JVLinesModel::setAccountNumber(int row, const QString& number)
{
    return setData(index(row, GLAccount), number, Qt::EditRole);
}

bool JVLinesModel::setAccountId(int row, std::optional<int> glAccountID)
{
    // No account is written as an invalid QVariant, clearing the line's account.
    return setData(index(row, AccountName), glAccountID ? QVariant(*glAccountID) : QVariant(),
                   AccountIdRole);
}

std::optional<int> JVLinesModel::accountIdAt(int row) const
{
    // A row outside the lines gives nullopt, as a line without an account does.
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    return lineAt(row).glAccountID;
}

} // namespace gl
