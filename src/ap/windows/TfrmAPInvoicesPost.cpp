#include "TfrmAPInvoicesPost.h"

#include "APInvoicePosting.h"
#include "APInvoices.h"
#include "APMessages.h"
#include "BusyCursor.h"
#include "JVPosting.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "TfrmAPInvoice.h"
#include "dmLookUps.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ap {

namespace {

class ProgressBarProgress : public gl::PostingProgress {
public:
    explicit ProgressBarProgress(QProgressBar& bar)
        : m_bar(bar)
    {}
    void start(int steps) override
    {
        m_bar.setRange(0, steps);
        m_bar.setValue(0);
        m_bar.repaint();
    }
    void advance() override
    {
        m_bar.setValue(m_bar.value() + 1);
        m_bar.repaint();
    }

private:
    QProgressBar& m_bar;
};

} // namespace

TfrmAPInvoicesPost::TfrmAPInvoicesPost(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_count(countUnpostedAPInvoices(context.db))
    , m_label(new QLabel(this))
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmAPInvoicesPost"));
    setWindowTitle(QStringLiteral("Post AP Invoices"));
    setModal(true);
    m_label->setObjectName(QStringLiteral("lblCount"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setText(messages::invoicesToBePosted(m_count));
    m_progress->setObjectName(QStringLiteral("pbPosting"));
    m_progress->setRange(0, std::max(m_count, 1));
    m_progress->setValue(0);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TfrmAPInvoicesPost::runPosting);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

void TfrmAPInvoicesPost::runPosting()
{
    if (m_count == 0) {
        reject();
        return;
    }
    ui::MessagesBusyHandler busy(m_context.messages, this);
    ProgressBarProgress progress(*m_progress);
    APPostingResult result;
    {
        ui::BusyCursor cursor;
        result = postAPInvoices(m_context.db, busy, &progress, TfrmAPInvoice::anyOpen());
    }
    switch (result.outcome) {
    case APPostingResult::Outcome::Refused:
        m_context.messages.error(result.message, this);
        reject();
        return;
    case APPostingResult::Outcome::Cancelled:
        reject();
        return;
    case APPostingResult::Outcome::NothingToPost:
    case APPostingResult::Outcome::Done:
    case APPostingResult::Outcome::Failed:
        // The run had its locks: what was posted stays posted, and the list must show it.
        if (!result.message.isEmpty())
            m_context.messages.error(result.message, this);
        m_context.lookups.invalidateAll();
        accept();
        return;
    }
}

bool TfrmAPInvoicesPost::execDialog(TfrmAPInvoicesPost& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ap
