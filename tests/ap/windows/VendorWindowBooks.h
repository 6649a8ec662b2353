#pragma once
// The payables books (APBooks) with everything a vendor window receives: scripted answers to
// message boxes, the shared lookups, recorded addresses and an access check that can refuse.

#include "APBooks.h"
#include "GLWindowBooks.h"
#include "OpenWindows.h"

#include <QList>
#include <QPointer>
#include <QUrl>

namespace aptest {

class RecordedUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

struct VendorWindowBooks : APBooks {
    // Vendors 10 "1001" Acme (Dollar) and 11 "1002" Zenith (Euro, suspended); new vendors take
    // the Dollar.
    VendorWindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        context.access = &access;
        context.documents = &documents;
        addVendor(10, QStringLiteral("1001"), 1, QStringLiteral("Acme"));
        addVendor(11, QStringLiteral("1002"), 2, QStringLiteral("Zenith"));
        db().execute(QStringLiteral("UPDATE Vendor SET Suspended = 1 WHERE VendorID = 11;"
                                    "UPDATE Company SET DefaultCurrencyID = 1;"
                                    "INSERT INTO VendCtl (NextVendorNo, NextVendorID) "
                                    "VALUES (1003, 12)"));
    }
    ~VendorWindowBooks()
    {
        // Record windows delete themselves when closed; whatever a test left open goes now.
        testsupport::deleteOpenWindows();
    }

    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    RecordedUrls urls;
    gltest::ScriptedAccess access;
    ui::DocumentWindows documents;
    ui::WindowContext context;
};

} // namespace aptest
