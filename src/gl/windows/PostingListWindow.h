#pragma once
// The list of a kind of document that is posted (AP invoices and cheques, AR invoices and
// payments): Post... and the offer on closing show its posting dialog, then, after its OK, the
// offer to post the vouchers it made; new documents are dated by the list's clock.

#include "DocumentListWindow.h"
#include "TfrmJVsPost.h"

#include <QDate>

#include <functional>

namespace gl {

// Dialog: the kind's posting dialog, with its Runner.
template <typename Dialog> class PostingListWindow : public ui::DocumentListWindow {
public:
    using ui::DocumentListWindow::DocumentListWindow;

    void setClock(std::function<QDate()> today) { m_today = std::move(today); }
    void setPostRunner(typename Dialog::Runner runner) { m_postRunner = std::move(runner); }
    void setJVPostRunner(TfrmJVsPost::Runner runner) { m_jvPostRunner = std::move(runner); }

protected:
    QDate today() const { return m_today(); }

    bool runPostingDialogs() override
    {
        return TfrmJVsPost::postThenOffer(context(), this, m_postRunner, m_jvPostRunner);
    }

private:
    std::function<QDate()> m_today = [] {
        return QDate::currentDate();
    };
    typename Dialog::Runner m_postRunner = &PostingDialog::execDialog;
    TfrmJVsPost::Runner m_jvPostRunner = &PostingDialog::execDialog;
};

} // namespace gl
