#pragma once
// A memo field with the pop-up "Word Wrap" item: ticked (the default) it wraps and shows the
// vertical scroll bar; unticked it keeps long lines and shows both bars.

#include <QPlainTextEdit>

class QAction;

namespace ui {

class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoEdit(QWidget* parent = nullptr);

    bool wordWrap() const;
    void setWordWrap(bool wrap);
    QAction* wordWrapAction() const { return m_wordWrap; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* m_wordWrap;
};

} // namespace ui
