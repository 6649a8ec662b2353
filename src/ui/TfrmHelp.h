#pragma once
// The program's help window: its own help pages with their links, Back, Forward and Contents, so
// help works on a desktop without a browser. A page that is missing opens the index; a link out
// of the help pages (a web address, mail) goes to the desktop.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace ui {

class UrlOpener;

class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    // `indexPage`: the help's contents, the page shown in place of a missing one. `opener` must
    // outlive the window.
    TfrmHelp(QUrl indexPage, UrlOpener& opener, QWidget* parent = nullptr);

    // Shows `page` (or the index when it is missing), and the window in front.
    void showPage(const QUrl& page);
    QUrl currentPage() const;
    QTextBrowser* browser() const { return m_browser; }

    void back();
    void forward();
    void contents();

private:
    void buildWindow();
    void followLink(const QUrl& link);
    void openPage(const QUrl& page);
    QUrl pageOrIndex(const QUrl& page) const;
    void refreshTitle();

    QUrl m_index;
    UrlOpener& m_opener;
    QTextBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_contents = nullptr;
};

} // namespace ui
