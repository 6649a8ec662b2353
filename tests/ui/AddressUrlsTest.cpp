#include "TestVendors.h"

#include "AddressUrls.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

TEST(AddressUrlsTest, MailAddresses)
{
    struct Case {
        const char* address;
        const char* url; // empty: refused
    };
    // The refused rows cover embedded spaces, a line break, a tab, a query part, a scheme-like
    // prefix, and a missing or repeated '@'.
    const Case cases[] = {
        {"ap@vendor.example", "mailto:ap@vendor.example"},
        {"first.last+ap@vendor.example", "mailto:first.last+ap@vendor.example"},
        {"", ""},
        {"ap @vendor.example", ""},
        {"ap@vendor.example\n", ""},
        {"ap@vendor.example\tx", ""},
        {"ap@vendor.example?subject=x", ""},
        {"javascript:alert(1)@x", ""},
        {"no-at-sign", ""},
        {"a@b@c", ""},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> url = ui::mailtoUrl(QString::fromUtf8(c.address));
        // A refused address maps to an empty QString, so one comparison covers both outcomes.
        // Streaming the address names the failing row.
        EXPECT_EQ(url ? url->toString() : QString(), QString::fromUtf8(c.url)) << c.address;
    }
}

TEST(AddressUrlsTest, WebAddresses)
{
    struct Case {
        const char* address;
        const char* url; // empty: refused
    };
    const Case cases[] = {
        {"www.vendor.example", "http://www.vendor.example"},
        {"www.vendor.example/catalogue", "http://www.vendor.example/catalogue"},
        {"http://www.vendor.example/a?b=1", "http://www.vendor.example/a?b=1"},
        {"www.vendor.example:8080/x", "http://www.vendor.example:8080/x"},
        {"www.vendor .example", ""},
        {"www.vendor.example\r\nX", ""},
        {"user@www.vendor.example", ""},
        {"", ""},
        {"http://", ""},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> url = ui::webUrl(QString::fromUtf8(c.address));
        EXPECT_EQ(url ? url->toString() : QString(), QString::fromUtf8(c.url)) << c.address;
    }
}

TEST(AddressUrlsTest, RefusedAddressIsToldAndNothingOpens)
{
    TestBooks books;
    TestContext context(books);
    // Primed for the one message the refused address raises.
    context.responder.expect({ui::MessageButton::OK});
    EXPECT_FALSE(
        ui::openMailAddress(QStringLiteral("a b@c.example"), context.urls, context.messages));
    EXPECT_EQ(context.responder.texts(),
              QStringList{QStringLiteral("'a b@c.example' is not a valid e-mail address")});
    EXPECT_TRUE(context.urls.opened.isEmpty());

    // A valid address returns true and passes exactly one URL to context.urls, checked by its
    // scheme and host.
    EXPECT_TRUE(
        ui::openWebAddress(QStringLiteral("www.c.example"), context.urls, context.messages));
    ASSERT_EQ(context.urls.opened.size(), 1);
    EXPECT_EQ(context.urls.opened.first().scheme(), QStringLiteral("http"));
    EXPECT_EQ(context.urls.opened.first().host(), QStringLiteral("www.c.example"));
}

} // namespace
} // namespace uitest
