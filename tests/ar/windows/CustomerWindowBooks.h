#pragma once
// The receivables books (ARBooks) with everything a customer window receives: scripted answers
// to message boxes, the shared lookups, recorded addresses and an access check that can refuse.

#include "ARBooks.h"
#include "VendorWindowBooks.h"

namespace artest {

struct CustomerWindowBooks : ARBooks {
    // Customers 10 "1001" Acme (Dollar) and 11 "1002" Zenith (Euro, suspended, salesman 1);
    // new customers take the Dollar.
    CustomerWindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        context.access = &access;
        context.documents = &documents;
        addCustomer(10, QStringLiteral("1001"), 1, QStringLiteral("Acme"));
        addCustomer(11, QStringLiteral("1002"), 2, QStringLiteral("Zenith"));
        db().execute(QStringLiteral(
            "UPDATE Customer SET Suspended = 1, SalesmanID = 1 WHERE CustomerID = 11;"
            "UPDATE Company SET DefaultCurrencyID = 1;"
            "INSERT INTO CustCtl (NextCustomerNo, NextCustomerID) VALUES (1003, 12)"));
    }
    ~CustomerWindowBooks()
    {
        // Record windows delete themselves when closed; whatever a test left open goes now.
        testsupport::deleteOpenWindows();
    }

    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    aptest::RecordedUrls urls;
    gltest::ScriptedAccess access;
    ui::DocumentWindows documents;
    ui::WindowContext context;
};

} // namespace artest
