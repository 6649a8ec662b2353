/*
 * Runs the year end from a modal dialog. OK calls gl::runYearEnd with a busy handler that asks
 * through the messages and a progress object that writes into the dialog's label and bar. The
 * outcome decides how the dialog ends: accepted when done, rejected with its message when refused,
 * and still open after a failure or a cancel.
 */
#include "TfrmYearEnd.h"

#include "BusyCursor.h"
#include "GLMessages.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "YearEnd.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gl {

namespace {

// Passes the year end's progress to the dialog's widgets, repainting at once because the run holds
// the GUI thread until it returns.
class DialogProgress : public YearEndProgress {
public:
    DialogProgress(QLabel& status, QProgressBar& bar)
        : m_status(status)
        , m_bar(bar)
    {}
    void status(const QString& text) override
    {
        m_status.setText(text);
        m_status.repaint();
    }
    void start(int steps) override
    {
        m_bar.setRange(0, steps);
        m_bar.setValue(0);
    }
    void advance() override
    {
        // Each advance moves the bar one step; start set its range to the run's step count, so
        // with 5 steps the bar is full after five advances.
        m_bar.setValue(m_bar.value() + 1);
        m_bar.repaint();
    }

private:
    QLabel& m_status;
    QProgressBar& m_bar;
};

} // namespace

TfrmYearEnd::TfrmYearEnd(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_status(new QLabel(messages::YearEndCarrying, this))
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmYearEnd"));
    setWindowTitle(messages::YearEndCaption);
    setModal(true);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_progress->setObjectName(QStringLiteral("pbYearEnd"));
    m_progress->setValue(0);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TfrmYearEnd::runYearEnd);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

void TfrmYearEnd::runYearEnd()
{
    ui::MessagesBusyHandler busy(m_context.messages, this);
    DialogProgress progress(*m_status, *m_progress);
    YearEndResult result;
    {
        // The busy cursor is scoped to the run alone, so it is gone before any message below is
        // shown.
        ui::BusyCursor cursor;
        result = gl::runYearEnd(m_context.db, busy, &progress);
    }
    switch (result.outcome) {
    case YearEndResult::Outcome::Done:
        accept();
        return;
    case YearEndResult::Outcome::Refused:
        // Rejected first, so the error is shown over the parent after this dialog has closed.
        reject();
        m_context.messages.error(result.problem->message, parentWidget());
        return;
    case YearEndResult::Outcome::Failed:
        // Nothing was written; the dialog stays for another try.
        m_context.messages.error(result.error->message(), this);
        return;
    case YearEndResult::Outcome::Cancelled:
        return;
    }
}

bool TfrmYearEnd::execDialog(TfrmYearEnd& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

} // namespace gl
