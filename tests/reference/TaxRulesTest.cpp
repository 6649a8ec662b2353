/*
 * Tests saving and deleting taxes against an in-memory set of books. saveTax checks required
 * fields in a fixed order, and the existence of the GL account last. It numbers new taxes and
 * refuses a name that already exists. deleteTax is refused while a customer or an invoice refers
 * to the tax, but a tax-code letter on an item does not block it.
 */
#include "TaxRules.h"
#include "GLBooks.h"
#include "ReferenceMessages.h"

#include <gtest/gtest.h>

using reference::TaxRow;
namespace messages = reference::messages;

namespace {

// ID 0 marks a new tax. The rest is name GST, rate 7, code G, description GST and GL account 2.
TaxRow gst()
{
    return TaxRow{0, QStringLiteral("GST"), 7, QStringLiteral("G"), QStringLiteral("GST"), 2};
}

} // namespace

TEST(TaxRules, SaveChecksInTheirOrder)
{
    struct Case {
        void (*change)(TaxRow&);
        QString message;
        QString field;
    };
    // Each change also breaks later rules, to prove the order. Clearing the code with rate 0 still
    // reports the code first, a rate of 0 counts as missing, and account 99 does not exist.
    const Case cases[] = {
        {[](TaxRow& t) { t = TaxRow(); }, messages::TaxNameRequired, "TaxName"},
        {[](TaxRow& t) {
             t.taxCode.clear();
             t.rate = 0;
         },
         messages::TaxCodeRequired, "TaxCode"},
        {[](TaxRow& t) { t.taxDescription.clear(); }, messages::TaxDescriptionRequired,
         "TaxDescription"},
        {[](TaxRow& t) { t.rate = 0; }, messages::TaxRateRequired, "Rate"},
        {[](TaxRow& t) { t.taxGLAccountID.reset(); }, messages::TaxAccountRequired,
         "TaxGLAccountID"},
        {[](TaxRow& t) { t.taxGLAccountID = 99; }, messages::AccountNoLongerExists,
         "TaxGLAccountID"},
    };
    gltest::GLBooks books;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        TaxRow row = gst();
        c.change(row);
        const reference::TaxSave save = reference::saveTax(books.db(), row, {});
        ASSERT_TRUE(save.problem);
        EXPECT_EQ(save.problem->message, c.message);
        EXPECT_EQ(save.problem->field, c.field);
    }
}

TEST(TaxRules, NewTaxesAreNumberedAndNamesAreUnique)
{
    gltest::GLBooks books;
    // New taxes are numbered 1, then 2. Saving GST again is refused on TaxName.
    EXPECT_EQ(reference::saveTax(books.db(), gst(), {}).taxID, 1);
    TaxRow pst = gst();
    pst.taxName = QStringLiteral("PST - Ontario");
    EXPECT_EQ(reference::saveTax(books.db(), pst, {}).taxID, 2);

    const reference::TaxSave duplicate = reference::saveTax(books.db(), gst(), {});
    ASSERT_TRUE(duplicate.problem);
    EXPECT_EQ(duplicate.problem->message, messages::TaxExists);
    EXPECT_EQ(duplicate.problem->field, QStringLiteral("TaxName"));
}

TEST(TaxRules, DeleteIsRefusedWhileACustomerOrAnInvoiceUsesIt)
{
    struct Case {
        const char* rows;
        QString reason;
    };
    // A customer using the tax as its second tax, or an invoice using it as its first tax, each
    // block deletion with its own reason.
    const Case cases[] = {
        {"INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, Tax2ID) "
         "VALUES (1, '1', 'C', 1)",
         messages::CustomersExistForTax},
        {"INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, Tax1ID) VALUES (1, 5, '7', 1)",
         messages::InvoicesExistForTax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        gltest::GLBooks books;
        reference::saveTax(books.db(), gst(), {});
        books.db().execute(QString::fromLatin1(c.rows));

        const std::optional<core::Problem> refused =
            reference::deleteTax(books.db(), *reference::readTax(books.db(), 1));

        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, messages::unableToDeleteTax("GST", c.reason));
    }
    gltest::GLBooks books;
    reference::saveTax(books.db(), gst(), {});
    // An item whose codes include the tax's letter G does not block deletion.
    books.db().execute(QStringLiteral(
        "INSERT INTO Item (ItemID, ItemNo, TaxCodes) VALUES (1, 'A', 'G')")); // does not block
    EXPECT_FALSE(reference::deleteTax(books.db(), *reference::readTax(books.db(), 1)));
    // After the delete no tax is left to list.
    EXPECT_TRUE(reference::listTaxes(books.db()).empty());
}
