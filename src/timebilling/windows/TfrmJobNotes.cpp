#include "TfrmJobNotes.h"

#include "Messages.h"

#include <QAction>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTextEdit>
#include <QVBoxLayout>

namespace timebilling {

TfrmJobNotes::TfrmJobNotes(ui::Messages& messages, QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_editor(new QTextEdit(this))
{
    setObjectName(QStringLiteral("frmJobNotes"));
    setModal(true);
    m_editor->setObjectName(QStringLiteral("redNotes"));
    m_editor->setAcceptRichText(true);
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        addFormatActions(&menu, m_editor, m_messages);
        menu.exec(m_editor->mapToGlobal(at));
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    resize(420, 260);
}

QString TfrmJobNotes::edit(const QString& caption, const QString& notes)
{
    setWindowTitle(caption);
    if (Qt::mightBeRichText(notes))
        m_editor->setHtml(notes);
    else
        m_editor->setPlainText(notes);
    m_editor->moveCursor(QTextCursor::End);
    m_editor->setFocus();
    exec();
    return storedNotes(m_editor);
}

void TfrmJobNotes::keyPressEvent(QKeyEvent* event)
{
    const bool ctrlEnter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                           event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrlEnter || event->key() == Qt::Key_Escape) {
        // Both keep what was typed: the notes are the job's, saved with it.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString TfrmJobNotes::storedNotes(const QTextEdit* edit)
{
    return edit->toPlainText().trimmed().isEmpty() ? QString() : edit->toHtml();
}

void TfrmJobNotes::addFormatActions(QMenu* menu, QTextEdit* edit, ui::Messages& messages)
{
    QAction* font = menu->addAction(tr("&Font..."));
    font->setObjectName(QStringLiteral("mnuFont"));
    connect(font, &QAction::triggered, edit, [edit] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, edit->currentFont(), edit);
        if (ok)
            edit->setCurrentFont(chosen);
    });
    QAction* bold = menu->addAction(tr("&Bold"));
    bold->setObjectName(QStringLiteral("mnuBold"));
    bold->setCheckable(true);
    bold->setChecked(edit->fontWeight() >= QFont::Bold);
    connect(bold, &QAction::toggled, edit,
            [edit](bool on) { edit->setFontWeight(on ? QFont::Bold : QFont::Normal); });
    QAction* underline = menu->addAction(tr("&Underline"));
    underline->setObjectName(QStringLiteral("mnuUnderline"));
    underline->setCheckable(true);
    underline->setChecked(edit->fontUnderline());
    connect(underline, &QAction::toggled, edit, &QTextEdit::setFontUnderline);
    QAction* find = menu->addAction(tr("F&ind..."));
    find->setObjectName(QStringLiteral("mnuFind"));
    connect(find, &QAction::triggered, edit, [edit, &messages] {
        bool ok = false;
        const QString text = QInputDialog::getText(edit, tr("Find"), tr("Find what:"),
                                                   QLineEdit::Normal, QString(), &ok);
        if (ok && !text.isEmpty())
            findNext(edit, text, messages);
    });
    QAction* wrap = menu->addAction(tr("&Word Wrap"));
    wrap->setObjectName(QStringLiteral("mnuWordWrap"));
    wrap->setCheckable(true);
    wrap->setChecked(edit->lineWrapMode() != QTextEdit::NoWrap);
    connect(wrap, &QAction::toggled, edit, [edit](bool on) {
        edit->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    });
}

bool TfrmJobNotes::findNext(QTextEdit* edit, const QString& text, ui::Messages& messages)
{
    QTextCursor cursor = edit->textCursor();
    if (cursor.atEnd() && !cursor.hasSelection())
        cursor.movePosition(QTextCursor::Start);
    const QTextCursor found = edit->document()->find(text, cursor.selectionEnd());
    if (!found.isNull()) {
        edit->setTextCursor(found);
        return true;
    }
    messages.information(ui::ApplicationTitle + tr(" has finished searching."), edit);
    edit->moveCursor(QTextCursor::End);
    return false;
}

} // namespace timebilling
