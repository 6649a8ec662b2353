#pragma once
// "Post AR Invoices": how many printed invoices wait, a progress bar, OK to post them all and
// Cancel. The busy locks of the run are asked as Retry/Cancel; it refuses to start while an
// invoice window is open.

#include "PostingDialog.h"

#include <functional>

namespace ar {

class TfrmARInvoicesPost : public gl::PostingDialog {
    Q_OBJECT
public:
    explicit TfrmARInvoicesPost(const ui::WindowContext& context, QWidget* parent = nullptr);

    void runPosting() override;

    // How the dialog is shown (modal by default); tests answer it themselves. True for OK.
    using Runner = std::function<bool(TfrmARInvoicesPost&)>;
    static bool execDialog(TfrmARInvoicesPost& dialog);

private:
    TfrmARInvoicesPost(const ui::WindowContext& context, int count, QWidget* parent);
};

} // namespace ar
