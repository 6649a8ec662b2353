#pragma once
// What every window receives from the program instead of reaching for globals: the books, the
// message service, the shared lookups, the locale and screen scale, and the interfaces that the
// shell provides (absent ones leave their commands disabled).

#include <QLocale>

class dmLookUps;

namespace store {
class Database;
}

namespace ui {

class AccessChecker;
class DocumentWindows;
class HelpViewer;
class ListNavigator;
class Messages;
class PhoneDialer;
class TfrmCalendar;
class UrlOpener;

struct WindowContext {
    store::Database& db;
    Messages& messages;
    dmLookUps& lookups;
    UrlOpener& urlOpener;
    QLocale locale;
    double screenScale = 1.0;
    AccessChecker* access = nullptr;
    ListNavigator* navigator = nullptr;
    HelpViewer* help = nullptr;
    TfrmCalendar* calendar = nullptr;     // shared pop-up; date edits make their own without it
    DocumentWindows* documents = nullptr; // the open record windows; none are known without it
    PhoneDialer* dialer = nullptr;        // the modem's dialer; Phone commands wait for it
};

} // namespace ui
