#pragma once
// "Import Data from a Previous Version": the previous version's tables in DataOld brought into
// these books. The dialog asks, shows the stages and warnings as they come and the closing
// message; the run itself, and what must be closed first, are the program's to say.

#include "Import.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class Messages;
}

namespace app {

class TfrmImport : public QDialog {
    Q_OBJECT
public:
    using Run = std::function<std::optional<core::Problem>(const maintenance::ImportObserver&,
                                                           maintenance::ImportSummary&)>;

    TfrmImport(ui::Messages& messages, const QString& sourceDirectory, Run run,
               QWidget* parent = nullptr);
    void setRun(Run run) { m_run = std::move(run); }

    // OK: asks first, then the run with its warnings, its problem or its closing message; the
    // dialog closes afterwards whatever happened.
    void runImport();

private:
    ui::Messages& m_messages;
    QString m_sourceDirectory;
    Run m_run;
    QLabel* m_heading = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace app
