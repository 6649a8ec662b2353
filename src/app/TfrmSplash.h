#pragma once
// Shown, borderless and centred, while the program comes up.

#include <QWidget>

namespace app {

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    // Shows the window and paints it at once, before the event loop runs.
    void showNow();
};

} // namespace app
