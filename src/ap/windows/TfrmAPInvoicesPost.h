#pragma once
// "Post AP Invoices": how many invoices wait, a progress bar, OK to post them all and Cancel. The
// busy locks of the run are asked as Retry/Cancel; it refuses to start while an invoice window is
// open.

#include "WindowContext.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ap {

class TfrmAPInvoicesPost : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAPInvoicesPost(const ui::WindowContext& context, QWidget* parent = nullptr);

    // Unposted invoices when the dialog was created.
    int unpostedCount() const { return m_count; }

    // OK: the run; the dialog ends accepted when the run got its locks, otherwise rejected.
    void runPosting();

    // How the dialog is shown (modal by default); tests answer it themselves. True for OK.
    using Runner = std::function<bool(TfrmAPInvoicesPost&)>;
    static bool execDialog(TfrmAPInvoicesPost& dialog);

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

} // namespace ap
