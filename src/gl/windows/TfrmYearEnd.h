#pragma once
// "Year-End": a status line, a progress bar, OK to carry the fiscal year's balances into the
// next year and Cancel. A refusal closes it rejected with its message; a busy lock asked as
// Retry/Cancel and then cancelled leaves it open to try again.

#include "WindowContext.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace gl {

class TfrmYearEnd : public QDialog {
    Q_OBJECT
public:
    explicit TfrmYearEnd(const ui::WindowContext& context, QWidget* parent = nullptr);

    // OK: the year end; the dialog ends accepted when it completed.
    void runYearEnd();

    QLabel* statusLabel() const { return m_status; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // How the dialog is shown (modal); tests answer it themselves. True for a completed run.
    using Runner = std::function<bool(TfrmYearEnd&)>;
    static bool execDialog(TfrmYearEnd& dialog);

private:
    ui::WindowContext m_context;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace gl
