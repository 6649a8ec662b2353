#pragma once
// Every posting dialog: how many documents wait, a progress bar stepped once per document, OK to
// post them all (under a busy cursor, busy locks asked as Retry/Cancel) and Cancel, and the end
// of a run (its closing message shown, the lists' lookups read again).

#include "JVPosting.h"
#include "WindowContext.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace store {
class BusyHandler;
}

namespace gl {

class PostingDialog : public QDialog {
    Q_OBJECT
public:
    // The posting run the dialog offers.
    using Run = std::function<PostingResult(store::BusyHandler& busy, PostingProgress& progress)>;

    // count: the documents waiting; countText says so ("4 JV(s) to be posted").
    PostingDialog(const ui::WindowContext& context, const QString& objectName, const QString& title,
                  const QString& countText, int count, Run run, QWidget* parent = nullptr);
    ~PostingDialog() override;

    // Documents waiting when the dialog was created.
    int unpostedCount() const { return m_count; }

    // OK: the run, unless nothing waits; the dialog ends accepted when the run got its locks,
    // otherwise rejected.
    void runPosting();

    // How a posting dialog is shown unless a test answers it: modal. True for OK.
    static bool execDialog(PostingDialog& dialog);

    QLabel* countLabel() const { return m_label; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    const ui::WindowContext& context() const { return m_context; }
    // The run was refused before it began: its message, and the dialog ends rejected.
    void refuse(const QString& message);
    // The run had its locks: what was posted stays posted; its closing message, if any, is
    // shown, then its notice of what was posted but deserves a look, and the dialog ends
    // accepted.
    void finish(const QString& closingMessage, const QString& notice = QString());
    // The end of a run: refused, cancelled (accepted only when something was posted before), or
    // finished with its closing message and notice.
    virtual void endRun(const PostingResult& result);

private:
    ui::WindowContext m_context;
    int m_count;
    Run m_run;
    QLabel* m_label;
    QProgressBar* m_progress;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::unique_ptr<PostingProgress> m_progressSteps;
};

} // namespace gl
