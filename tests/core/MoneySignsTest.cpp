// The sign rules of an invoice's balance hold for credits (negative amounts) as for invoices, and
// an invoice of zero takes no payment at all.

#include "MoneySigns.h"

#include <gtest/gtest.h>

namespace {

core::Money cents(qint64 amount)
{
    return core::Money::fromTenThousandths(amount * 100);
}

} // namespace

TEST(MoneySigns, OwingPastZeroAndSettlingReadTheSameForCreditsAsForInvoices)
{
    struct Case {
        qint64 invoice;
        qint64 other; // the owing, then what is settled
        bool pastZero;
        bool settles;
    };
    const Case cases[] = {
        {1000, 1, false, false},     {1000, 0, false, false},     {1000, -1, true, false},
        {1000, 1000, false, true},   {1000, 1001, false, true},   {-1000, -1, false, false},
        {-1000, 1, true, false},     {-1000, -1000, false, true}, {-1000, -1001, false, true},
        {-1000, -999, false, false}, {0, 0, false, false},        {0, 1, true, false},
        {0, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.invoice << " / " << c.other);
        EXPECT_EQ(core::owingPastZero(cents(c.invoice), cents(c.other)), c.pastZero);
        EXPECT_EQ(core::settlesInvoice(cents(c.invoice), cents(c.other)), c.settles);
    }
}
