#pragma once
// "Post AP Cheques": how many printed cheques wait, a progress bar, OK to post them all and
// Cancel. The busy locks of the run are asked as Retry/Cancel; it refuses to start while a cheque
// window is open.

#include "PostingDialog.h"

#include <functional>

namespace ap {

class TfrmAPChequesPost : public gl::PostingDialog {
    Q_OBJECT
public:
    explicit TfrmAPChequesPost(const ui::WindowContext& context, QWidget* parent = nullptr);

    // How the dialog is shown (execDialog by default); tests answer it themselves. True for OK.
    using Runner = std::function<bool(TfrmAPChequesPost&)>;

    // True while any cheque window is open in this program: the posting run waits for them.
    static bool chequeWindowOpen(const ui::WindowContext& context);

private:
    TfrmAPChequesPost(const ui::WindowContext& context, int count, QWidget* parent);
};

} // namespace ap
