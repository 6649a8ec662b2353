/*
 * Runs a pack from a dialog. OK disables both buttons and calls the supplied run under a busy
 * cursor. The run's progress callback sets the bar to the reported done-of-total and repaints it.
 * Any problem the run returns is shown, and then the dialog accepts. Cancel rejects without
 * running.
 */
#include "TfrmPack.h"

#include "BusyCursor.h"
#include "Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TfrmPack::TfrmPack(ui::Messages& messages, Run run, QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_run(std::move(run))
{
    setObjectName(QStringLiteral("frmPack"));
    setWindowTitle(QStringLiteral("Pack/Repair Tables"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* label = new QLabel(QStringLiteral("Compact data and re-index"), this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    // An empty 0..1 bar stands until the run's first report supplies the real total.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setMinimumWidth(260);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfrmPack::runPack);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmPack::runPack()
{
    m_ok->setEnabled(false);
    m_cancel->setEnabled(false);
    std::optional<core::Problem> problem;
    {
        const ui::BusyCursor busy;
        // The range is reset on every report, so the total may change between reports. The repaint
        // is needed because the run holds the event loop.
        problem = m_run([this](int done, int total) {
            m_progress->setRange(0, total);
            m_progress->setValue(done);
            m_progress->repaint();
        });
    }
    if (problem)
        m_messages.error(problem->message, this);
    // The dialog is accepted whether or not a problem was shown.
    accept();
}

} // namespace app
