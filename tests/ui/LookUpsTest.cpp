/*
 * Checks the lookup rows the context keeps per table and when they are read again. Rows come in
 * case-insensitive name order, with computed texts such as address and terms. A lookup combo fills
 * at first use, and a commit made through another connection is only picked up when
 * refreshIfChanged runs. A write through the books' own connection is not seen that way and needs
 * an explicit invalidate of its table.
 */
#include "TestVendors.h"

#include "LookupComboBox.h"
#include "Query.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace uitest {
namespace {

TEST(LookUpsTest, RowsInNameOrderWithComputedTexts)
{
    TestBooks books;
    books.addVendor(QStringLiteral("1002"), QStringLiteral("beta"));
    books.addVendor(QStringLiteral("1001"), QStringLiteral("Alpha"));
    books.db().execute(QStringLiteral(
        "UPDATE Vendor SET AddressLine1 = '1 Main St', City = 'Springfield', NetDays = 30 "
        "WHERE VendorNo = '1001'"));
    TestContext context(books);
    const ui::LookupRows& rows = context.lookups.rows(ui::LookupTable::Vendor);
    ASSERT_EQ(rows.size(), 2);
    // Name order ignores case.
    EXPECT_EQ(rows.at(0).name, QStringLiteral("Alpha"));
    EXPECT_EQ(rows.at(1).name, QStringLiteral("beta"));
    EXPECT_EQ(rows.at(0).number, QStringLiteral("1001"));
    EXPECT_EQ(rows.value(rows.at(0), QStringLiteral("Address")).toString(),
              QStringLiteral("1 Main St, Springfield"));
    EXPECT_EQ(rows.value(rows.at(0), QStringLiteral("Terms")).toString(),
              QStringLiteral("Terms: Net 30   Delay 0"));
    EXPECT_EQ(rows.byNumber(QStringLiteral("1002"))->name, QStringLiteral("beta"));
    // byNumber matches the whole number only: "100" is a prefix of both numbers yet finds nothing.
    EXPECT_EQ(rows.byNumber(QStringLiteral("100")), nullptr);
}

TEST(LookUpsTest, AnotherConnectionsCommitIsReadAgainAtTheNextCheck)
{
    TestBooks books;
    books.addVendor(QStringLiteral("1001"), QStringLiteral("Alpha"));
    TestContext context(books);
    ui::LookupComboBox combo(context.lookups, ui::LookupTable::Vendor);
    EXPECT_EQ(combo.count(), 0); // read at first use
    // Asking the lookups for the vendor rows reads them, after which the combo holds the one row.
    combo.setCurrentId(context.lookups.rows(ui::LookupTable::Vendor).at(0).id);
    ASSERT_EQ(combo.count(), 1);

    // Another workstation adds a vendor that sorts first.
    auto other = store::Database::open(books.db().path(), {false, false});
    other->execute(QStringLiteral("INSERT INTO Vendor (VendorNo, VendorName) VALUES ('1', 'Aa')"));

    EXPECT_EQ(combo.count(), 1); // nothing is read until a window or lookup asks
    context.lookups.refreshIfChanged();
    EXPECT_EQ(combo.count(), 2);
    // The current choice stays Alpha though Alpha's position moved from 0 to 1 behind "Aa".
    EXPECT_EQ(combo.currentText(), QStringLiteral("Alpha")); // the choice follows its row

    // Without another commit nothing is reread.
    QSignalSpy invalidated(&context.lookups, &dmLookUps::tableInvalidated);
    context.lookups.refreshIfChanged();
    EXPECT_EQ(invalidated.count(), 0);
}

TEST(LookUpsTest, OwnWritesNeedAnInvalidate)
{
    TestBooks books;
    TestContext context(books);
    EXPECT_EQ(context.lookups.rows(ui::LookupTable::Currency).size(), 2);
    // This write goes through the books' own connection, so refreshIfChanged leaves the count at 2
    // until the table is invalidated.
    books.db().execute(QStringLiteral("INSERT INTO Currency VALUES (3, 'Euro')"));
    context.lookups.refreshIfChanged();
    EXPECT_EQ(context.lookups.rows(ui::LookupTable::Currency).size(), 2);
    context.lookups.invalidate(ui::LookupTable::Currency);
    EXPECT_EQ(context.lookups.rows(ui::LookupTable::Currency).size(), 3);
}

} // namespace
} // namespace uitest
