#pragma once
// "Post Journal Vouchers": how many vouchers wait, a progress bar, OK to post them all and
// Cancel. The busy locks of the run are asked as Retry/Cancel; it refuses to start while a voucher
// window is open.

#include "PostingDialog.h"

#include <functional>

namespace gl {

class TfrmJVsPost : public PostingDialog {
    Q_OBJECT
public:
    explicit TfrmJVsPost(const ui::WindowContext& context, QWidget* parent = nullptr);

    // How the dialog is shown (execDialog by default); tests answer it themselves. True for OK.
    using Runner = std::function<bool(TfrmJVsPost&)>;

    // The offer after another posting run ended with OK: the "JVs" access check, then the
    // dialog when vouchers wait. True when they were posted.
    static bool offer(const ui::WindowContext& context, QWidget* parent,
                      const Runner& runner = execDialog);

    // A document posting dialog (Dialog: its type) shown by `runner`, then, after its OK, the
    // offer to post the vouchers it made. True after OK.
    template <typename Dialog>
    static bool postThenOffer(const ui::WindowContext& context, QWidget* parent,
                              const std::function<bool(Dialog&)>& runner,
                              const Runner& voucherRunner = execDialog)
    {
        Dialog dialog(context, parent);
        if (!runner(dialog))
            return false;
        offer(context, parent, voucherRunner);
        return true;
    }

protected:
    // As every posting dialog's, but a run that found nothing to post ends rejected.
    void endRun(const PostingResult& result) override;

private:
    TfrmJVsPost(const ui::WindowContext& context, int count, QWidget* parent);
};

} // namespace gl
