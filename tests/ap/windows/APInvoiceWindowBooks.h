#pragma once
// The payables books (APBooks) with everything an invoice window receives, two vendors with
// terms and an invoice counter.

#include "APBooks.h"
#include "GLWindowBooks.h"
#include "OpenWindows.h"

namespace aptest {

struct APInvoiceWindowBooks : APBooks {
    // Vendors 20 "2001" Acme (Dollar; 30 days, 2% in 10 days) and 21 "2002" Zenith (Euro,
    // suspended). Invoices are numbered from 100; their periods are warned about after 2026/6.
    APInvoiceWindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        context.access = &access;
        context.documents = &documents;
        addVendor(20, QStringLiteral("2001"), 1, QStringLiteral("Acme"));
        addVendor(21, QStringLiteral("2002"), 2, QStringLiteral("Zenith"));
        db().execute(QStringLiteral(
            "UPDATE Vendor SET DelayDays = 30, DiscDays = 10, DiscPC = 2 WHERE VendorID = 20;"
            "UPDATE Vendor SET Suspended = 1 WHERE VendorID = 21;"
            "INSERT INTO APInvCtl (NextInvoiceID) VALUES (100)"));
        company.wPeriodToYYYY = 2026;
        company.wPeriodToPP = 6;
    }
    ~APInvoiceWindowBooks()
    {
        // Record windows delete themselves when closed; whatever a test left open goes now.
        testsupport::deleteOpenWindows();
    }

    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    gltest::NoUrls urls;
    gltest::ScriptedAccess access;
    ui::DocumentWindows documents;
    ui::WindowContext context;
};

} // namespace aptest
