/*
 * Adds a checkable Word Wrap action to a plain-text editor's context menu. The action and
 * setWordWrap keep each other in step, so the tick in the menu shows the current wrap mode.
 */
#include "MemoEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

namespace ui {

MemoEdit::MemoEdit(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_wordWrap(new QAction(tr("Word Wrap"), this))
{
    m_wordWrap->setObjectName(QStringLiteral("mnuWordWrap"));
    m_wordWrap->setCheckable(true);
    connect(m_wordWrap, &QAction::toggled, this, &MemoEdit::setWordWrap);
    setTabChangesFocus(false);
    // Wrap starts on. This also ticks the action, and its toggled signal calls setWordWrap(true)
    // once more, which only sets the same modes again.
    setWordWrap(true);
}

bool MemoEdit::wordWrap() const
{
    return lineWrapMode() == QPlainTextEdit::WidgetWidth;
}

void MemoEdit::setWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    m_wordWrap->setChecked(wrap);
}

void MemoEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // A new standard menu is built for each pop-up and deleted when the unique_ptr goes out of
    // scope after exec returns. The Word Wrap action is parented to the editor, so it outlives
    // each menu.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    menu->addAction(m_wordWrap);
    menu->exec(event->globalPos());
}

} // namespace ui
