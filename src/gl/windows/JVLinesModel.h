#pragma once
// The lines of a voucher being edited, kept in memory until OK writes them with the header.
// Each line remembers the account it was stored with, so a suspended account is refused on a
// new line or a changed one however it was chosen, and kept on a line that already had it.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "JVRecords.h"
#endif
#include "WindowContext.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

class QWidget;

namespace gl {

class JVLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Amount, GLAccount, AccountName, ColumnCount };
    // EditRole of the Name column: the account's GLAccountID.
    static constexpr int AccountIdRole = Qt::UserRole + 1;

    // messageParent: the window the account refusals are shown over.
    JVLinesModel(const ui::WindowContext& context, QWidget* messageParent,
                 QObject* parent = nullptr);

    void setLines(const std::vector<JVLine>& stored);
    std::vector<JVLine> lines() const;
    JVTotals totals() const;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Appends an empty line; its row.
    int appendLine();
    void removeLine(int row);

    // The account checks of a cell: an unknown number or identifier, and a suspended account on
    // a line that is new or whose account changes, are refused with their message and the line
    // keeps its account. An empty number clears it.
    bool setAccountNumber(int row, const QString& number);
    bool setAccountId(int row, std::optional<int> glAccountID);
    // Text as typed: "0.00#", the locale's separators; refused when it is no amount.
    bool setAmountText(int row, const QString& text);
    std::optional<int> accountIdAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A line was added, changed or deleted by the user.
    void linesEdited();

private:
    struct Line {
        int seq = 0;
        std::optional<int> storedAccountId; // nullopt: a line not stored yet
        int glAccountID = 0;
        core::Money amount;
    };

    bool acceptAccount(int row, int glAccountID);
    void lineChanged(int row);

    ui::WindowContext m_context;
    QWidget* m_messageParent;
    std::vector<Line> m_lines;
    bool m_readOnly = false;
};

} // namespace gl
