/*
 * Implements the modal notes editor for a job or a task. edit() loads the notes as HTML when they
 * look like rich text and as plain text otherwise, runs the dialog, and returns the result through
 * storedNotes. The right-click menu is rebuilt on every request by the static addFormatActions, so
 * other formatted-text edits can share it. Its Find... item asks for a search through askSearch
 * and then calls findNext. askSearch keeps the last search in a function-level static, so the text
 * and options carry over between searches in every editor.
 */
#include "TfrmJobNotes.h"

#include "Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <optional>

namespace timebilling {

namespace {

// What the notes' Find... last looked for, offered again the next time.
struct NotesSearch {
    QString text;
    QTextDocument::FindFlags options;
};

// "Find what:" with the match-case and whole-word options; nullopt when cancelled.
std::optional<NotesSearch> askSearch(QWidget* parent)
{
    // Static, so one remembered search is shared by every notes edit for the life of the program;
    // it starts with no text and no options.
    static NotesSearch last;
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgNotesFind"));
    dialog.setWindowTitle(QObject::tr("Find"));
    // Prefilled and selected, so typing replaces the last search and Enter repeats it.
    auto* text = new QLineEdit(last.text);
    text->setObjectName(QStringLiteral("edtFindText"));
    text->selectAll();
    auto* matchCase = new QCheckBox(QObject::tr("Match &case"));
    matchCase->setObjectName(QStringLiteral("chkMatchCase"));
    matchCase->setChecked(last.options.testFlag(QTextDocument::FindCaseSensitively));
    auto* wholeWord = new QCheckBox(QObject::tr("Match &whole word only"));
    wholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    wholeWord->setChecked(last.options.testFlag(QTextDocument::FindWholeWords));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QObject::tr("&Find Next"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QObject::tr("Fi&nd what:"), text);
    form->addRow(matchCase);
    form->addRow(wholeWord);
    form->addRow(buttons);
    // An empty search text counts as Cancel, and `last` keeps its previous text and options.
    if (dialog.exec() != QDialog::Accepted || text->text().isEmpty())
        return std::nullopt;
    last.text = text->text();
    // The flags are rebuilt from the boxes rather than toggled, so an unticked box clears its
    // flag.
    last.options = {};
    if (matchCase->isChecked())
        last.options |= QTextDocument::FindCaseSensitively;
    if (wholeWord->isChecked())
        last.options |= QTextDocument::FindWholeWords;
    return last;
}

} // namespace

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
    // A new menu is built for each request, so the ticks on Bold, Underline and Word Wrap show the
    // formatting at the caret at that moment.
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
    // Notes saved by this editor are HTML from storedNotes; text that does not look like markup is
    // loaded literally, so its line breaks and characters stay as typed.
    if (Qt::mightBeRichText(notes))
        m_editor->setHtml(notes);
    else
        m_editor->setPlainText(notes);
    // The caret starts at the end, so typing appends to the existing notes.
    m_editor->moveCursor(QTextCursor::End);
    m_editor->setFocus();
    exec();
    // The result of exec() is ignored: every way out of the dialog, including the title-bar close,
    // returns the edited text.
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
    // Keys other than Escape and Ctrl+Return/Enter get QDialog's own handling.
    QDialog::keyPressEvent(event);
}

QString TfrmJobNotes::storedNotes(const QTextEdit* edit)
{
    // toHtml produces a full HTML document even for empty text, so whitespace-only content would
    // otherwise be stored as a non-empty string; this turns it into an empty QString.
    return edit->toPlainText().trimmed().isEmpty() ? QString() : edit->toHtml();
}

void TfrmJobNotes::addFormatActions(QMenu* menu, QTextEdit* edit, ui::Messages& messages)
{
    QAction* font = menu->addAction(tr("&Font..."));
    font->setObjectName(QStringLiteral("mnuFont"));
    // Using edit as the context object ties each handler's lifetime to the edit widget.
    connect(font, &QAction::triggered, edit, [edit] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, edit->currentFont(), edit);
        if (ok)
            edit->setCurrentFont(chosen);
    });
    QAction* bold = menu->addAction(tr("&Bold"));
    bold->setObjectName(QStringLiteral("mnuBold"));
    bold->setCheckable(true);
    // The tick is read once, when the menu is built: any weight of Bold or heavier counts as bold,
    // and unticking sets Normal rather than the previous weight.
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
    // messages is captured by reference, so the Messages object must outlive the menu's actions.
    connect(find, &QAction::triggered, edit, [edit, &messages] {
        if (const std::optional<NotesSearch> search = askSearch(edit))
            findNext(edit, search->text, search->options, messages);
    });
    QAction* wrap = menu->addAction(tr("&Word Wrap"));
    wrap->setObjectName(QStringLiteral("mnuWordWrap"));
    wrap->setCheckable(true);
    // Any wrap mode other than NoWrap shows as ticked; ticking always chooses WidgetWidth.
    wrap->setChecked(edit->lineWrapMode() != QTextEdit::NoWrap);
    connect(wrap, &QAction::toggled, edit, [edit](bool on) {
        edit->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    });
}

bool TfrmJobNotes::findNext(QTextEdit* edit, const QString& text, QTextDocument::FindFlags options,
                            ui::Messages& messages)
{
    QTextCursor cursor = edit->textCursor();
    // Example: when the caret is at the end with no selection, the search restarts from the start,
    // so a Find Next after the "finished searching" message wraps around.
    if (cursor.atEnd() && !cursor.hasSelection())
        cursor.movePosition(QTextCursor::Start);
    // With no selection, selectionEnd is the caret; after a match it is the end of that match, so
    // repeated calls step past each hit.
    const QTextCursor found = edit->document()->find(text, cursor.selectionEnd(), options);
    if (!found.isNull()) {
        edit->setTextCursor(found);
        return true;
    }
    messages.information(ui::ApplicationTitle + tr(" has finished searching."), edit);
    // Moving the caret to the end makes the next findNext start again from the top, through the
    // check above.
    edit->moveCursor(QTextCursor::End);
    return false;
}

} // namespace timebilling
