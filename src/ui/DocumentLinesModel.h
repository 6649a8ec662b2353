#pragma once
// The lines of a document being edited (a voucher's, an invoice's, a cheque's ...), kept in
// memory until the window writes them with their header. Each kind of document declares its
// columns once (LinesModel.h); this base gives the grid what every kind shares: read-only,
// appending and deleting lines, and Esc putting back the line the user is on.

#include "LookupTable.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

namespace ui {

class Messages;

// How a cell is edited.
enum class LineCell {
    Text,   // typed; the column's rule judges the text when the cell is left
    Amount, // typed like every amount of the program
    Lookup, // chosen by name from a lookup table; the value is the row's id
    Choice, // typed, or chosen from the line's own drop-down; the value is the text
};

// One entry of a Choice cell's drop-down: the text it puts into the cell, and the columns the
// drop-down shows for it (the first is the text itself).
struct LineChoice {
    QString value;
    QStringList shown;
};

class DocumentLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A Lookup cell's id, as its drop-down sets it (EditRole does the same).
    static constexpr int ValueRole = Qt::UserRole + 1;

    // messageParent: the window a refusal is shown over.
    DocumentLinesModel(Messages& messages, QWidget* messageParent, QObject* parent = nullptr);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Appends an empty line: its row, or -1 while read-only.
    virtual int appendLine() = 0;
    virtual void removeLine(int row) = 0;
    // The user came to this line: Esc puts it back as it is now.
    virtual void beginLine(int row) = 0;
    // Esc: the line as it was when the user came to it.
    virtual void undoLine(int row) = 0;
    // The grid row of the n-th line a save kept (blank lines are left out), or -1.
    virtual int rowOfKeptLine(int kept) const = 0;

    virtual LineCell cellOf(int column) const = 0;
    virtual LookupTable lookupOf(int column) const = 0;
    virtual int maxLengthOf(int column) const = 0;
    // What a Choice cell's drop-down offers on this line, read when it opens.
    virtual std::vector<LineChoice> choicesOf(int row, int column) const
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        return {};
    }
    // The captions over a Choice cell's drop-down.
    virtual QStringList choiceCaptionsOf(int column) const
    {
        Q_UNUSED(column);
        return {};
    }
    // The column's width in pixels at 96 dots per inch.
    virtual int designWidth(int column) const = 0;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A line was added, changed or deleted by the user.
    void linesEdited();
    // The column refused a value; the user has been told.
    void refused(const QModelIndex& index);

protected:
    // Takes an edited value into the line. The refusal's message, or nothing when taken.
    virtual std::optional<QString> setCell(int row, int column, const QVariant& value) = 0;
    // Everything shown of the row changed.
    void lineChanged(int row);

private:
    Messages& m_messages;
    QWidget* m_messageParent;
    bool m_readOnly = false;
};

} // namespace ui
