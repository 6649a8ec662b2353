#pragma once
// "Post AR Payments": how many payments wait, a progress bar, OK to post them all and Cancel. The
// busy locks of the run are asked as Retry/Cancel; it refuses to start while a payment window is
// open.

#include "PostingDialog.h"

#include <functional>

namespace ar {

class TfrmARPaymentsPost : public gl::PostingDialog {
    Q_OBJECT
public:
    explicit TfrmARPaymentsPost(const ui::WindowContext& context, QWidget* parent = nullptr);

    // How the dialog is shown (execDialog by default); tests answer it themselves. True for OK.
    using Runner = std::function<bool(TfrmARPaymentsPost&)>;

    // True while any payment window is open in this program: the posting run waits for them.
    static bool paymentWindowOpen(const ui::WindowContext& context);

private:
    TfrmARPaymentsPost(const ui::WindowContext& context, int count, QWidget* parent);
};

} // namespace ar
