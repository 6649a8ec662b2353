/*
 * Splash window: a boxed frame around the product block, sized to its contents at construction.
 * showNow centres the window on the primary screen and forces it to paint before the main event
 * loop starts.
 */
#include "TfrmSplash.h"

#include "ProgramIcon.h"

#include <QApplication>
#include <QFrame>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(28, 24, 28, 24);
    inner->addWidget(makeProductBlock(frame));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    adjustSize();
}

void TfrmSplash::showNow()
{
    // Centring uses the screen area left free by task bars. With no primary screen, the window
    // keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    // User input events are excluded, so no clicks or keys are handled this early.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace app
