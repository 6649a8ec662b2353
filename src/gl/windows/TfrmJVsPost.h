#pragma once
// "Post Journal Vouchers": how many vouchers wait, a progress bar, OK to post them all and
// Cancel. The busy locks of the run are asked as Retry/Cancel; it refuses to start while a voucher
// window is open.

#include "WindowContext.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace gl {

class TfrmJVsPost : public QDialog {
    Q_OBJECT
public:
    explicit TfrmJVsPost(const ui::WindowContext& context, QWidget* parent = nullptr);

    // Unposted vouchers when the dialog was created.
    int unpostedCount() const { return m_count; }

    // OK: the run; the dialog ends accepted when the run got its locks, otherwise rejected.
    void runPosting();

    // How the dialog is shown (modal by default); tests answer it themselves. True for OK.
    using Runner = std::function<bool(TfrmJVsPost&)>;
    static bool execDialog(TfrmJVsPost& dialog);

    // The offer after another posting run ended with OK: the "JVs" access check, then the
    // dialog when vouchers wait. True when they were posted.
    static bool offer(const ui::WindowContext& context, QWidget* parent,
                      const Runner& runner = execDialog);

    QLabel* countLabel() const { return m_label; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    ui::WindowContext m_context;
    int m_count = 0;
    QLabel* m_label;
    QProgressBar* m_progress;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace gl
