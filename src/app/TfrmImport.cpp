/*
 * Runs an import from a dialog. OK first asks for confirmation. It then disables both buttons and
 * calls the supplied run with an observer: each stage retitles the heading and resets the bar,
 * each step advances the bar, and each warning goes to the message service. The run fills a
 * summary. Afterwards the dialog shows either the run's problem or a closing message built from
 * that summary and the source directory, then accepts. Cancel, or declining the question, rejects
 * without running anything.
 */
#include "TfrmImport.h"

#include "BusyCursor.h"
#include "MaintenanceMessages.h"
#include "Messages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TfrmImport::TfrmImport(ui::Messages& messages, const QString& sourceDirectory, Run run,
                       QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_sourceDirectory(sourceDirectory)
    , m_run(std::move(run))
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import Data from a Previous Version"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The heading shows the source directory with a trailing separator, converted to the
    // platform's own separators.
    m_heading = new QLabel(
        maintenance::messages::importHeading(QDir::toNativeSeparators(sourceDirectory + u'/')),
        this);
    m_heading->setObjectName(QStringLiteral("lblHeading"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    // A range of 0..1 at value 0 shows an empty bar until the first stage supplies its real step
    // count.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setMinimumWidth(300);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfrmImport::runImport);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmImport::runImport()
{
    ui::MessageBox question;
    question.caption = ui::ApplicationTitle;
    question.text = maintenance::messages::ImportConfirm;
    question.icon = ui::MessageIcon::Warning;
    question.buttons = {ui::MessageButton::OK, ui::MessageButton::Cancel};
    // Cancel is the default, so pressing Enter on the warning does not start the import. Any
    // answer other than OK, including closing the box, rejects the dialog.
    question.defaultButton = ui::MessageButton::Cancel;
    if (m_messages.show(question, this) != ui::MessageButton::OK) {
        reject();
        return;
    }
    // Both buttons are disabled before the run, so while it proceeds the dialog offers neither a
    // second import nor a way to close.
    m_ok->setEnabled(false);
    m_cancel->setEnabled(false);
    maintenance::ImportObserver observer;
    // Each stage restarts the bar at 0 of its own step count. The repaint makes the change visible
    // at once, because the run blocks the event loop.
    observer.stage = [this](const QString& heading, int steps) {
        m_heading->setText(heading);
        m_progress->setRange(0, steps);
        m_progress->setValue(0);
        repaint();
    };
    // A step adds one to whatever the bar currently shows, so the run's step calls are counted
    // against the last stage's range.
    observer.step = [this] {
        m_progress->setValue(m_progress->value() + 1);
        m_progress->repaint();
    };
    observer.warning = [this](const QString& text) {
        m_messages.warning(text, this);
    };
    maintenance::ImportSummary summary;
    std::optional<core::Problem> problem;
    {
        // The busy cursor lives only inside this scope, so it is gone before any message box
        // appears.
        const ui::BusyCursor busy;
        // With no run set, nothing is imported and the success branch shows the closing message
        // for an untouched summary.
        problem = m_run ? m_run(observer, summary) : std::nullopt;
    }
    if (problem)
        m_messages.error(problem->message, this);
    else
        m_messages.information(maintenance::importClosingMessage(summary, m_sourceDirectory), this);
    // The dialog is accepted after both success and failure, so its result does not tell the
    // caller which happened.
    accept();
}

} // namespace app
