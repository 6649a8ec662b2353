#pragma once
// "Pack/Repair Tables": compacts the books and rebuilds their indexes with nobody else using
// them. The dialog shows the run's progress; the run itself, and what must be closed first, are
// the program's to say.

#include "Problem.h"

#include <QDialog>

#include <functional>
#include <optional>

class QProgressBar;
class QPushButton;

namespace ui {
class Messages;
}

namespace app {

class TfrmPack : public QDialog {
    Q_OBJECT
public:
    // The run reports (done, total) as it goes and returns its refusal or failure, if any.
    using Progress = std::function<void(int done, int total)>;
    using Run = std::function<std::optional<core::Problem>(const Progress&)>;

    TfrmPack(ui::Messages& messages, Run run, QWidget* parent = nullptr);
    void setRun(Run run) { m_run = std::move(run); }

    // OK: the run, its problem shown; the dialog closes afterwards whatever happened.
    void runPack();

private:
    ui::Messages& m_messages;
    Run m_run;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace app
