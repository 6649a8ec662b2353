#pragma once
// The program's help: a page per help context in the help folder beside the program, shown in the
// program's own help window (so no desktop browser is needed); a context without a page opens the
// index.

#include "HelpViewer.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace ui {
class TfrmHelp;
class UrlOpener;
} // namespace ui

namespace app {

class HelpPages : public ui::HelpViewer {
public:
    // `opener` takes the links that lead out of the help pages; it must outlive the help.
    HelpPages(QString helpDirectory, ui::UrlOpener& opener);
    ~HelpPages() override;

    // The help folder of a program in `programDirectory`: "help" beside it, or the installed
    // package's.
    static QString helpDirectoryOf(const QString& programDirectory);

    QUrl pageFor(int helpContext) const;
    QUrl indexPage() const;
    void showHelp(int helpContext) override;
    void showIndex() { showHelp(0); }
    // The help window once help has been shown, else null.
    ui::TfrmHelp* window() const { return m_window.get(); }

private:
    QString m_directory;
    ui::UrlOpener& m_opener;
    std::unique_ptr<ui::TfrmHelp> m_window;
};

} // namespace app
