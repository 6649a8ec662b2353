#pragma once
// The program's help: a page per help context in the help folder beside the program, opened in
// the desktop's browser; a context without a page opens the index.

#include "HelpViewer.h"

#include <QString>
#include <QUrl>

namespace ui {
class UrlOpener;
}

namespace app {

class HelpPages : public ui::HelpViewer {
public:
    HelpPages(QString helpDirectory, ui::UrlOpener& opener);

    // The help folder of a program in `programDirectory`: "help" beside it.
    static QString helpDirectoryOf(const QString& programDirectory);

    QUrl pageFor(int helpContext) const;
    void showHelp(int helpContext) override;
    void showIndex() { showHelp(0); }

private:
    QString m_directory;
    ui::UrlOpener& m_opener;
};

} // namespace app
