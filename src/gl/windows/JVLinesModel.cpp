#include "JVLinesModel.h"

#include "AccountRules.h"
#include "GLMessages.h"
#include "GLWindowTexts.h"
#include "LookupRows.h"
#include "Messages.h"
#include "dmLookUps.h"

namespace gl {

JVLinesModel::JVLinesModel(const ui::WindowContext& context, QWidget* messageParent,
                           QObject* parent)
    : QAbstractTableModel(parent)
    , m_context(context)
    , m_messageParent(messageParent)
{}

void JVLinesModel::setLines(const std::vector<JVLine>& stored)
{
    beginResetModel();
    m_lines.clear();
    for (const JVLine& line : stored)
        m_lines.push_back({line.seq, line.glAccountID, line.glAccountID, line.glAmount});
    endResetModel();
}

std::vector<JVLine> JVLinesModel::lines() const
{
    std::vector<JVLine> result;
    result.reserve(m_lines.size());
    for (const Line& line : m_lines)
        result.push_back({line.seq, line.glAccountID, line.amount});
    return result;
}

JVTotals JVLinesModel::totals() const
{
    return totalsOf(lines());
}

void JVLinesModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (!m_lines.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int JVLinesModel::appendLine()
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_lines.push_back(Line{});
    endInsertRows();
    emit linesEdited();
    return row;
}

void JVLinesModel::removeLine(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    m_lines.erase(m_lines.begin() + row);
    endRemoveRows();
    emit linesEdited();
}

std::optional<int> JVLinesModel::accountIdAt(int row) const
{
    if (row < 0 || row >= rowCount() || m_lines[static_cast<size_t>(row)].glAccountID == 0)
        return std::nullopt;
    return m_lines[static_cast<size_t>(row)].glAccountID;
}

bool JVLinesModel::acceptAccount(int row, int glAccountID)
{
    Line& line = m_lines[static_cast<size_t>(row)];
    const std::optional<GLAccountRow> account = accountById(m_context.db, glAccountID);
    if (!account) {
        m_context.messages.error(windowtexts::CellAccountNotFound, m_messageParent);
        return false;
    }
    const bool newOrChanged = !line.storedAccountId || *line.storedAccountId != glAccountID;
    if (account->suspended && newOrChanged) {
        m_context.messages.error(messages::AccountSuspended, m_messageParent);
        return false;
    }
    line.glAccountID = glAccountID;
    lineChanged(row);
    return true;
}

bool JVLinesModel::setAccountNumber(int row, const QString& number)
{
    if (m_readOnly || row < 0 || row >= rowCount())
        return false;
    const QString text = number.trimmed();
    if (text.isEmpty())
        return setAccountId(row, std::nullopt);
    const std::optional<GLAccountRow> account = accountByNumber(m_context.db, text);
    if (!account) {
        m_context.messages.error(windowtexts::CellAccountNotFound, m_messageParent);
        return false;
    }
    if (account->glAccountID == m_lines[static_cast<size_t>(row)].glAccountID)
        return true;
    return acceptAccount(row, account->glAccountID);
}

bool JVLinesModel::setAccountId(int row, std::optional<int> glAccountID)
{
    if (m_readOnly || row < 0 || row >= rowCount())
        return false;
    Line& line = m_lines[static_cast<size_t>(row)];
    if (!glAccountID || *glAccountID == 0) {
        if (line.glAccountID != 0) {
            line.glAccountID = 0;
            lineChanged(row);
        }
        return true;
    }
    if (*glAccountID == line.glAccountID)
        return true;
    return acceptAccount(row, *glAccountID);
}

bool JVLinesModel::setAmountText(int row, const QString& text)
{
    if (m_readOnly || row < 0 || row >= rowCount())
        return false;
    const QString trimmed = text.trimmed();
    std::optional<core::Money> amount = trimmed.isEmpty()
                                            ? std::optional<core::Money>(core::Money())
                                            : core::Money::fromText(trimmed, m_context.locale);
    if (!amount) {
        m_context.messages.error(windowtexts::notAnAmount(trimmed), m_messageParent);
        return false;
    }
    Line& line = m_lines[static_cast<size_t>(row)];
    if (line.amount == *amount)
        return true;
    line.amount = *amount;
    lineChanged(row);
    return true;
}

void JVLinesModel::lineChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit linesEdited();
}

int JVLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int JVLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JVLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Line& line = m_lines[static_cast<size_t>(index.row())];
    const ui::LookupRow* account =
        line.glAccountID != 0
            ? m_context.lookups.rows(ui::LookupTable::GLAccnt).byId(line.glAccountID)
            : nullptr;
    switch (index.column()) {
    case Amount:
        if (role == Qt::DisplayRole)
            return line.amount.toDisplayText(m_context.locale);
        if (role == Qt::EditRole)
            return line.amount.toPlainText().replace(u'.', m_context.locale.decimalPoint());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case GLAccount:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return account ? account->number : QString();
        return {};
    case AccountName:
        if (role == Qt::DisplayRole)
            return account ? account->name : QString();
        if (role == Qt::EditRole || role == AccountIdRole)
            return line.glAccountID != 0 ? QVariant(qint64{line.glAccountID}) : QVariant();
        return {};
    default:
        return {};
    }
}

QVariant JVLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Amount:
        return QStringLiteral("Amount");
    case GLAccount:
        return QStringLiteral("GL Account");
    case AccountName:
        return QStringLiteral("Name");
    default:
        return {};
    }
}

Qt::ItemFlags JVLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!m_readOnly && index.isValid())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool JVLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || (role != Qt::EditRole && role != AccountIdRole))
        return false;
    switch (index.column()) {
    case Amount:
        return setAmountText(index.row(), value.toString());
    case GLAccount:
        return setAccountNumber(index.row(), value.toString());
    case AccountName:
        return setAccountId(index.row(), value.isValid() && !value.isNull()
                                             ? std::optional<int>(value.toInt())
                                             : std::nullopt);
    default:
        return false;
    }
}

} // namespace gl
