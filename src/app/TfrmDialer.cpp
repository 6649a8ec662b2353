/*
 * A dialog, made once and reused for every call, that shows whom the modem will call. setCall
 * fills the label; dial shows it modally, centred over the asking window. OK builds a dial request
 * from the stored port settings and the port of the previous dial, then closes the dialog.
 * Setup... edits the stored port.
 */
#include "TfrmDialer.h"

#include "Dialer.h"
#include "MaintenanceMessages.h"
#include "Messages.h"
#include "ProgramSettings.h"
#include "TfrmDialerSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TfrmDialer::TfrmDialer(ui::Messages& messages, ProgramSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmDialer"));
    setWindowTitle(QStringLiteral("Dialer"));
    // Drops the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblPhone"));
    m_text->setMinimumWidth(240);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* setup = new QPushButton(QStringLiteral("&Setup..."), this);
    setup->setObjectName(QStringLiteral("btnSetup"));
    connect(m_ok, &QPushButton::clicked, this, &TfrmDialer::dialNumber);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(setup, &QPushButton::clicked, this, &TfrmDialer::showSetup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(setup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Fills the label before any call, so the dialog never shows a stale or empty label.
    setCall({});
}

void TfrmDialer::setCall(const ui::PhoneCall& call)
{
    m_call = call;
    m_text->setText(u"Phone '" + call.name + u"'\nat " + call.number);
}

void TfrmDialer::dial(const ui::PhoneCall& call, QWidget* parent)
{
    setCall(call);
    // Centred over the window that asked, whichever that is.
    if (parent != nullptr) {
        // Sized first so rect() is the final size. The dialog's centre then lands on the centre of
        // the asking top-level window.
        adjustSize();
        move(parent->window()->frameGeometry().center() - rect().center());
    }
    exec();
}

void TfrmDialer::dialNumber()
{
    const ProgramSettingsValues settings = m_settings.read();
    maintenance::DialRequest request;
    request.number = m_call.number;
    request.portSetting = settings.dialerPort;
    request.deviceSetting = settings.dialerDevice;
    request.previousPort = m_lastPort;
    // The callback hides this dialog and tells the user to pick up the phone, so that message is
    // parented to the parent widget.
    const maintenance::DialOutcome outcome = maintenance::dialNumber(request, [this] {
        hide();
        m_messages.information(maintenance::messages::PickUpThePhone, parentWidget());
    });
    // Kept so the next dial of this run passes it as previousPort.
    m_lastPort = outcome.port;
    if (outcome.problem)
        m_messages.error(outcome.problem->message, isVisible() ? this : parentWidget());
    // The dialog closes whether or not dialling reported a problem.
    accept();
}

void TfrmDialer::showSetup()
{
    // Preset from the stored port. The new port is written only when the setup dialog is accepted.
    TfrmDialerSetup setup(m_settings.read().dialerPort, this);
    if (setup.exec() == QDialog::Accepted)
        m_settings.writeDialerPort(setup.chosenPort());
}

void TfrmDialer::done(int result)
{
    // The next call starts on OK again.
    m_ok->setFocus();
    // Focus is moved before the base class closes the dialog, so the reused dialog opens on OK
    // next time.
    QDialog::done(result);
}

} // namespace app
