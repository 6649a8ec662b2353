#pragma once
// The About box: the program's icon, name and version.

#include <QDialog>

namespace app {

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
};

} // namespace app
