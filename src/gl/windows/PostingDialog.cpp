/*
 * A modal dialog that shows how many documents wait to be posted and runs the caller's posting
 * function when OK is pressed. The run steps a progress bar through the PostingProgress adapter,
 * which the dialog owns and which refers to the dialog's own bar. The run's PostingResult decides
 * how the dialog ends: an error and rejection when the run is refused, rejection when it is
 * cancelled with nothing posted, and otherwise acceptance with its messages shown and the lookups
 * invalidated.
 */
#include "PostingDialog.h"

#include "BusyCursor.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "dmLookUps.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace gl {

namespace {

// repaint draws the bar at once, because the run executes synchronously inside runPosting without
// returning to the event loop.
class ProgressBarProgress : public PostingProgress {
public:
    explicit ProgressBarProgress(QProgressBar& bar)
        : m_bar(bar)
    {}
    void start(int steps) override
    {
        // The run sets the real number of steps; for example, 4 documents give a range of 0 to 4,
        // advanced once per document.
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

PostingDialog::PostingDialog(const ui::WindowContext& context, const QString& objectName,
                             const QString& title, const QString& countText, int count, Run run,
                             QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_count(count)
    , m_run(std::move(run))
    , m_label(new QLabel(countText, this))
    , m_progress(new QProgressBar(this))
    , m_progressSteps(std::make_unique<ProgressBarProgress>(*m_progress))
{
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);
    m_label->setObjectName(QStringLiteral("lblCount"));
    m_label->setAlignment(Qt::AlignCenter);
    m_progress->setObjectName(QStringLiteral("pbPosting"));
    // The maximum is at least 1: a count of 0 would give a 0..0 range, which Qt draws as a busy
    // indicator instead of a bar.
    m_progress->setRange(0, std::max(m_count, 1));
    m_progress->setValue(0);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { runPosting(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

PostingDialog::~PostingDialog() = default;

void PostingDialog::runPosting()
{
    // Nothing was waiting when the dialog was created, so it closes without running.
    if (m_count == 0) {
        reject();
        return;
    }
    // busy answers the store's lock waits with messages parented to this dialog. The cursor's
    // scope ends before endRun, so the closing messages appear under the normal cursor.
    ui::MessagesBusyHandler busy(m_context.messages, this);
    PostingResult result;
    {
        ui::BusyCursor cursor;
        result = m_run(busy, *m_progressSteps);
    }
    endRun(result);
}

bool PostingDialog::execDialog(PostingDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

void PostingDialog::refuse(const QString& message)
{
    m_context.messages.error(message, this);
    reject();
}

void PostingDialog::finish(const QString& closingMessage, const QString& notice)
{
    if (!closingMessage.isEmpty())
        m_context.messages.error(closingMessage, this);
    if (!notice.isEmpty())
        m_context.messages.warning(notice, this);
    // Posting changed the data behind the lookups, so all of them are invalidated before the
    // dialog is accepted.
    m_context.lookups.invalidateAll();
    accept();
}

void PostingDialog::endRun(const PostingResult& result)
{
    switch (result.outcome) {
    case PostingResult::Outcome::Refused:
        refuse(result.message);
        return;
    case PostingResult::Outcome::Cancelled:
        // Cancelled part-way: what was committed stays posted, and the lists must show it.
        if (result.posted > 0)
            finish(QString(), result.notice);
        else
            reject();
        return;
    case PostingResult::Outcome::NothingToPost:
    case PostingResult::Outcome::Done:
    // A failed run is still accepted, because documents committed before the failure remain
    // posted; its message is shown as an error.
    case PostingResult::Outcome::Failed:
        finish(result.message, result.notice);
        return;
    }
}

} // namespace gl
