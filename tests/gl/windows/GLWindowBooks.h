#pragma once
// The general ledger's small chart (GLBooks) with everything a window receives: scripted answers
// to message boxes, the shared lookups, and an access check that can refuse.

#include "AccessChecker.h"
#include "DocumentWindows.h"
#include "GLBooks.h"
#include "Messages.h"
#include "OpenWindows.h"
#include "QtPrinters.h"
#include "ScriptedResponder.h"
#include "UrlOpener.h"
#include "WindowContext.h"
#include "dmLookUps.h"

#include <QApplication>
#include <QUrl>
#include <QWidget>

#include <ostream>

namespace gltest {

class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

class ScriptedAccess : public ui::AccessChecker {
public:
    bool CheckAccess(const QString& right, const QString& displayName) override
    {
        asked << right + u'/' + displayName;
        return granted;
    }
    bool granted = true;
    QStringList asked;
};

struct WindowBooks : GLBooks {
    WindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        context.access = &access;
        context.documents = &documents;
    }
    ~WindowBooks()
    {
        // Record windows delete themselves when closed; whatever a test left open goes now.
        testsupport::deleteOpenWindows();
    }

    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    NoUrls urls;
    ScriptedAccess access;
    ui::DocumentWindows documents;
    ui::WindowContext context;
};

} // namespace gltest
