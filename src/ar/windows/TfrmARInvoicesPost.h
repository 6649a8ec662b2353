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

    // How the dialog is shown (execDialog by default); tests answer it themselves. True for OK.
    using Runner = std::function<bool(TfrmARInvoicesPost&)>;

private:
    TfrmARInvoicesPost(const ui::WindowContext& context, int count, QWidget* parent);
};

} // namespace ar
