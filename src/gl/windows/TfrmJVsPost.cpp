#include "TfrmJVsPost.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "GLMessages.h"
#include "JVPosting.h"
#include "JournalVouchers.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "TfrmJV.h"
#include "dmLookUps.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gl {

namespace {

class ProgressBarProgress : public PostingProgress {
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

TfrmJVsPost::TfrmJVsPost(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_count(countUnpostedJVs(context.db))
    , m_label(new QLabel(this))
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmJVsPost"));
    setWindowTitle(QStringLiteral("Post Journal Vouchers"));
    setModal(true);
    m_label->setObjectName(QStringLiteral("lblCount"));
    m_label->setText(messages::jvsToBePosted(m_count));
    m_progress->setObjectName(QStringLiteral("pbPosting"));
    m_progress->setRange(0, std::max(m_count, 1));
    m_progress->setValue(0);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TfrmJVsPost::runPosting);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

void TfrmJVsPost::runPosting()
{
    if (m_count == 0) {
        reject();
        return;
    }
    ui::MessagesBusyHandler busy(m_context.messages, this);
    ProgressBarProgress progress(*m_progress);
    JVPostingResult result;
    {
        ui::BusyCursor cursor;
        result = postJournalVouchers(m_context.db, busy, &progress, TfrmJV::anyOpen());
    }
    switch (result.outcome) {
    case JVPostingResult::Outcome::Refused:
        m_context.messages.error(result.message, this);
        reject();
        return;
    case JVPostingResult::Outcome::Cancelled:
    case JVPostingResult::Outcome::NothingToPost:
        reject();
        return;
    case JVPostingResult::Outcome::Done:
    case JVPostingResult::Outcome::Failed:
        // The run had its locks: what was posted stays posted, and the list must show it.
        if (!result.message.isEmpty())
            m_context.messages.error(result.message, this);
        m_context.lookups.invalidateAll();
        accept();
        return;
    }
}

bool TfrmJVsPost::execDialog(TfrmJVsPost& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

bool TfrmJVsPost::offer(const ui::WindowContext& context, QWidget* parent, const Runner& runner)
{
    if (context.access &&
        !context.access->CheckAccess(QStringLiteral("JVs"), QStringLiteral("JVs")))
        return false;
    TfrmJVsPost dialog(context, parent);
    if (dialog.unpostedCount() == 0)
        return false;
    return runner(dialog);
}

} // namespace gl
