#pragma once
// The notes editor of a job or a task: formatted text with the pop-up Font..., Bold, Underline,
// Find... and Word Wrap; Escape or Ctrl+Enter closes it. The same pop-up serves the job window's
// notes field.

#include <QDialog>
#include <QTextDocument>

class QMenu;
class QTextEdit;

namespace ui {
class Messages;
}

namespace timebilling {

class TfrmJobNotes : public QDialog {
    Q_OBJECT
public:
    TfrmJobNotes(ui::Messages& messages, QWidget* parent = nullptr);

    // Shows `notes` under `caption` modally; the edited notes, in the editor's rich-text form.
    QString edit(const QString& caption, const QString& notes);
    QTextEdit* editor() const { return m_editor; }

    // Font..., Bold, Underline, Find... and Word Wrap for a formatted-text edit.
    static void addFormatActions(QMenu* menu, QTextEdit* edit, ui::Messages& messages);
    // Searches forward from the end of the selection (from the start when the caret is at the
    // end), with the find dialog's match-case and whole-word options; when nothing more is found,
    // says so and puts the caret at the end.
    static bool findNext(QTextEdit* edit, const QString& text, QTextDocument::FindFlags options,
                         ui::Messages& messages);
    // An empty text is kept as no notes at all.
    static QString storedNotes(const QTextEdit* edit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ui::Messages& m_messages;
    QTextEdit* m_editor;
};

} // namespace timebilling
