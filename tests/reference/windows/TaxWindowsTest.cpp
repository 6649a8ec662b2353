/*
 * Drives the tax record window and the tax list against books holding one tax, 'GST' at 7 % on
 * account 2000, which nothing uses. fill types every field, commits the account entry and marks
 * the window changed before runOk, which either saves or shows one message answered with OK. A
 * refused save must keep every field's text, focus the field at fault and leave a single Tax row.
 * Other tests check the tax code's input rules, the Tab order and Alt+G, and delete refusals from
 * the list.
 */
#include "GLWindowBooks.h"

#include "AccountEntry.h"
#include "ReferenceMessages.h"
#include "TaxRules.h"
#include "TfrmTax.h"
#include "TfrmTaxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gltest::WindowBooks;
using reference::TfrmTax;

namespace {

namespace msg = reference::messages;

struct TaxInput {
    QString name;
    QString rate;
    QString code;
    QString description;
    QString account; // the account number typed
};

void fill(TfrmTax& window, const TaxInput& input)
{
    window.taxName()->setText(input.name);
    window.rate()->setText(input.rate);
    window.taxCode()->setText(input.code);
    window.taxDescription()->setText(input.description);
    window.account()->numberEdit()->setText(input.account);
    // Committing must succeed even for an empty number, which leaves the account blank for
    // validation to refuse.
    EXPECT_TRUE(window.account()->commitPendingEdit());
    window.markChanged();
}

// When the inner edit of an account entry has focus, this names the entry instead.
QString focusedName(const QWidget& window)
{
    QWidget* focused = window.focusWidget();
    if (!focused)
        return QString();
    if (auto* entry = qobject_cast<ui::AccountEntry*>(focused->parentWidget()))
        return entry->objectName();
    return focused->objectName();
}

class TaxBooks : public WindowBooks {
public:
    // "GST" (1) at 7 % on Payables, used by nothing.
    TaxBooks()
    {
        // Account 2 is numbered 2000, as the code test shows by saving the typed '2000' as account
        // 2.
        db().execute(u"INSERT INTO Tax (TaxID, TaxName, Rate, TaxCode, TaxDescription, "
                     "TaxGLAccountID) VALUES (1, 'GST', 7, 'G', 'GST', 2)"_s);
    }
};

TEST(TfrmTax, RefusedSavesTellTheUserAndKeepTheWindowWithItsInput)
{
    struct Case {
        TaxInput input;
        QString message;
        const char* focused;
        const char* meanwhile = nullptr;
    };
    // A valid new tax; each case below changes one field of it.
    const TaxInput pst{u"PST - Ontario"_s, u"8"_s, u"P"_s, u"PST"_s, u"2000"_s};
    // with copies pst and sets the one field that the member pointer names.
    auto with = [&pst](QString TaxInput::*field, const QString& value) {
        TaxInput input = pst;
        input.*field = value;
        return input;
    };
    // An empty rate and a rate of 0 both give TaxRateRequired, while a word gives the not-a-number
    // message. Deleting account 2 after fill makes the save fail at the account entry.
    const Case cases[] = {
        {with(&TaxInput::name, QString()), msg::TaxNameRequired, "edtTaxName"},
        {with(&TaxInput::code, QString()), msg::TaxCodeRequired, "edtTaxCode"},
        {with(&TaxInput::description, QString()), msg::TaxDescriptionRequired, "edtTaxDescription"},
        {with(&TaxInput::rate, QString()), msg::TaxRateRequired, "edtRate"},
        {with(&TaxInput::rate, u"0"_s), msg::TaxRateRequired, "edtRate"},
        {with(&TaxInput::rate, u"seven"_s),
         u"'seven' is not a number...\rField 'Rate %' must be a number"_s, "edtRate"},
        {with(&TaxInput::account, QString()), msg::TaxAccountRequired, "accTaxGLAccount"},
        {with(&TaxInput::name, u"GST"_s), msg::TaxExists, "edtTaxName"},
        {pst, msg::AccountNoLongerExists, "accTaxGLAccount",
         "DELETE FROM GLAccnt WHERE GLAccountID = 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        TaxBooks books;
        auto* window = new TfrmTax(books.context, std::nullopt);
        window->show();
        fill(*window, c.input);
        // This runs after fill, so the account was found when typed and goes missing only at save.
        if (c.meanwhile)
            books.db().execute(QString::fromLatin1(c.meanwhile));
        books.responder.expect({ui::MessageButton::OK});

        EXPECT_FALSE(window->runOk());

        EXPECT_EQ(books.responder.texts(), QStringList{c.message});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(focusedName(*window), QLatin1String(c.focused));
        EXPECT_EQ(window->taxName()->text(), c.input.name);
        EXPECT_EQ(window->rate()->text(), c.input.rate);
        EXPECT_EQ(window->taxCode()->text(), c.input.code);
        EXPECT_EQ(window->account()->numberEdit()->text(), c.input.account);
        // The seeded GST is still the only tax, so nothing was saved.
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM Tax"_s), 1);
    }
}

TEST(TfrmTax, TheCodeIsOneLetterInUpperCaseAndANewTaxTakesTheNextIdentifier)
{
    TaxBooks books;
    auto* window = new TfrmTax(books.context, std::nullopt);
    window->show();
    EXPECT_EQ(window->windowTitle(), u"New Tax"_s);
    fill(*window, {u"PST - Ontario"_s, u"8.5"_s, QString(), u"PST"_s, u"2000"_s});
    // The 7 is refused, p is upper-cased, and q is dropped because the code holds one letter.
    QTest::keyClicks(window->taxCode(), u"7pq"_s);
    EXPECT_EQ(window->taxCode()->text(), u"P"_s);

    ASSERT_TRUE(window->runOk());

    EXPECT_TRUE(books.responder.texts().isEmpty());
    // The new tax takes ID 2, and the typed 2000 is saved as account 2.
    EXPECT_EQ(reference::readTax(books.db(), 2),
              (reference::TaxRow{2, u"PST - Ontario"_s, 8.5, u"P"_s, u"PST"_s, 2}));
}

// Tab goes down the form from the name, and Alt+G goes to the GL account as its label says.
TEST(TfrmTax, TabFollowsTheFormAndAltGReachesTheAccount)
{
    TaxBooks books;
    auto* window = new TfrmTax(books.context, std::nullopt);
    window->show();
    // Keyboard events need an active window, so the test activates it and waits.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(focusedName(*window), u"edtTaxName"_s);
    QStringList order;
    // Four Tabs walk from the name through the rate, code and description to the account entry.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focusedName(*window);
    }
    EXPECT_EQ(order, (QStringList{u"edtRate"_s, u"edtTaxCode"_s, u"edtTaxDescription"_s,
                                  u"accTaxGLAccount"_s}));
    window->taxName()->setFocus();
    // Alt+G is sent to the window while the name has focus, so only the label's shortcut can move
    // the focus to the account number edit.
    QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->account()->numberEdit());
}

TEST(TfrmTaxes, ARefusedDeleteNamesTheTaxAndItsUserAndKeepsIt)
{
    struct Case {
        const char* users;
        QString reason;
    };
    // In the first case the tax is used through the customer's Tax2ID; in the second, only through
    // an invoice's Tax1ID.
    const Case cases[] = {
        {"INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, Tax2ID) "
         "VALUES (1, '1001', 'Bloggs', 1)",
         msg::CustomersExistForTax},
        // The invoice keeps the tax after its customer was given another one.
        {"INSERT INTO Customer (CustomerID, CustomerNo, CustomerName) VALUES (1, '1001', 'Bloggs');"
         "INSERT INTO ARInv (ARInvoiceID, CustomerID, Tax1ID) VALUES (1, 1, 1)",
         msg::InvoicesExistForTax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        TaxBooks books;
        books.db().execute(QString::fromLatin1(c.users));
        reference::TfrmTaxes list(books.context);
        list.show();
        ASSERT_EQ(list.windowTitle(), u"Taxes"_s);
        ASSERT_TRUE(list.positionOn(1));
        // One OK confirms the delete and the second dismisses the refusal.
        books.responder.expect({ui::MessageButton::OK, ui::MessageButton::OK});

        list.deleteRecord();

        EXPECT_EQ(
            books.responder.texts(),
            (QStringList{u"Delete 'GST'?"_s, u"Unable to delete tax 'GST'...\r"_s + c.reason}));
        EXPECT_TRUE(reference::readTax(books.db(), 1).has_value());
        // The tax stays in both the database and the list.
        EXPECT_EQ(list.rowCount(), 1);
    }
}

} // namespace
