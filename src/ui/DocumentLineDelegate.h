#pragma once
// The editors of a document's line grid, one kind per LineCell: a text edit for typed cells (an
// amount right-aligned), a drop-down by name for lookup cells, an editable drop-down of the line's
// own choices for choice cells. Knows which editor is open, so the grid commits and closes only
// its own.

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class QKeyEvent;

class dmLookUps;

namespace ui {

class DocumentLinesModel;

class DocumentLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DocumentLineDelegate(dmLookUps& lookups, QObject* parent = nullptr);

    QWidget* openEditor() const { return m_open; }
    // Sees the open editor's keys before the delegate's own Tab, Enter and Esc: true when taken.
    void setKeyHandler(std::function<bool(const QKeyEvent*)> handler)
    {
        m_keys = std::move(handler);
    }
    QModelIndex openIndex() const { return m_openIndex; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void editorCreated(QWidget* editor) const;

private:
    QWidget* createChoiceBox(QWidget* parent, const DocumentLinesModel& lines,
                             const QModelIndex& index) const;

    dmLookUps& m_lookups;
    mutable QPointer<QWidget> m_open;
    mutable QPersistentModelIndex m_openIndex;
    std::function<bool(const QKeyEvent*)> m_keys;
};

} // namespace ui
