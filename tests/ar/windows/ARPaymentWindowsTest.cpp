#include "ARPayments.h"
#include "DocumentLinesEditor.h"
#include "GLWindowBooks.h"
#include "LookupComboBox.h"
#include "OpenWindows.h"
#include "PaymentBooks.h"
#include "TfrmARPayment.h"
#include "TfrmARPayments.h"
#include "TfrmARPaymentsFilter.h"
#include "TfrmARReports.h"
#include "YesNoAllGroup.h"

#include "VendorWindowBooks.h"
#include <QAction>
#include <QTableView>

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Invoice 1 "1001" of customer C1: 100.00 on 1 March, 2% in 10 days, posted.
struct PaymentWindowBooks : artest::PaymentBooks {
    PaymentWindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        context.access = &access;
        context.documents = &documents;
        db().execute(u"INSERT INTO ARPmtCtl (NextPaymentID) VALUES (1)"_s);
        addPostedInvoice(1, 20000, u"1001"_s, 10000, QDate(2026, 3, 1), 2, 10);
        company.defaultPeriodPP = 3;
        company.defaultPeriodYYYY = 2026;
    }
    ~PaymentWindowBooks() { testsupport::deleteOpenWindows(); }

    ar::TfrmARPayment* newPaymentWindow()
    {
        auto* window = new ar::TfrmARPayment(
            context, company, ar::newARPayment(db(), company, QDate(2026, 3, 9)), true);
        window->show();
        return window;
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

bool setCell(ar::TfrmARPayment& window, int row, int column, const QString& text)
{
    return window.lines()->setData(window.lines()->index(row, column), QVariant(text),
                                   Qt::EditRole);
}

} // namespace

// The customer brings the bank of its currency; the invoice chosen is paid less its discount;
// OK without an amount asks to take the allocated total, and the next OK saves.
TEST(TfrmARPayment, ANewPaymentTakesTheDiscountAndAsksForTheChequeAmount)
{
    PaymentWindowBooks books;
    ar::TfrmARPayment* window = books.newPaymentWindow();
    window->chequeNo()->setText(u"501"_s);
    ASSERT_TRUE(window->chooseCustomerNumber(u"C1"_s));
    EXPECT_EQ(window->bank()->currentId(), std::optional<qint64>(1));
    const int row = window->grid()->appendLine();
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::InvoiceNo, u"1001"_s));
    const ar::PaymentLineRow& line = window->lines()->lineAt(row);
    EXPECT_EQ(line.paymentAmount, artest::money(9800));
    EXPECT_EQ(line.discTakenAmount, artest::money(200));

    books.responder.expect({ui::MessageButton::Yes});
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(books.responder.texts(), QStringList{u"Cheque amount is 98.00\rIs this correct?"_s});
    EXPECT_EQ(window->amount()->text(), u"98.00"_s);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt"_s), 0);

    EXPECT_TRUE(window->runOk());
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE ChequeNo = '501' AND "
                          u"ChequeAmount = 980000 AND BankID = 1"_s),
              1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInvPmt WHERE ARInvoiceID = 1 AND Seq = 1 AND "
                          u"PaymentAmount = 980000 AND DiscTakenAmount = 20000"_s),
              1);
}

TEST(TfrmARPayment, AskingToWriteOffTheRestAndRefusingAnotherCustomer)
{
    PaymentWindowBooks books;
    ar::TfrmARPayment* window = books.newPaymentWindow();
    window->chequeNo()->setText(u"502"_s);
    ASSERT_TRUE(window->chooseCustomerNumber(u"C1"_s));
    const int row = window->grid()->appendLine();
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::InvoiceNo, u"1001"_s));
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::Discount, QString()));
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::Payment, u"60"_s));
    ASSERT_TRUE(setCell(*window, row, ar::TfrmARPayment::Account, u"6900"_s));

    books.responder.expect({ui::MessageButton::OK});
    EXPECT_FALSE(window->chooseCustomerNumber(u"C2"_s));
    books.responder.expect({ui::MessageButton::Yes});
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(books.responder.texts(),
              (QStringList{u"Customer cannot be changed unless invoices are removed first"_s,
                           u"Do you want to write off the remaining 40.00?"_s}));
    EXPECT_EQ(window->lines()->lineAt(row).writeOffAmount, artest::money(4000));
}

TEST(TfrmARReports, RefusesMinimumsOutOfRange)
{
    PaymentWindowBooks books;
    ar::TfrmARReports dialog(books.context, books.company);
    struct Case {
        const char* what;
        QString minOwing;
        QString minDays;
        QString message;
    };
    const Case cases[] = {
        {"owing above 100,000", u"100000.01"_s, u"0"_s,
         u"Min Owing must be between 0 and 100,000.00"_s},
        {"days above 100", u"0"_s, u"101"_s, u"Min Days Old must be between 0 and 100"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        books.responder.clear();
        dialog.minOwing()->setText(c.minOwing);
        dialog.minDays()->setText(c.minDays);
        books.responder.expect({ui::MessageButton::OK});
        EXPECT_FALSE(dialog.preview());
        EXPECT_EQ(books.responder.texts(), QStringList{c.message});
    }
}

// Reconciled leaves the Outstanding view; the filter's Posted choice keeps the unposted only.
TEST(TfrmARPayments, ReconciledAndThePostedFilter)
{
    PaymentWindowBooks books;
    books.addPayment(7, u"A7"_s, 20000, 1, QDate(2026, 3, 8), {{1, 1000}});
    books.addPayment(8, u"A8"_s, 20000, 1, QDate(2026, 3, 9), {{1, 2000}});
    books.db().execute(u"UPDATE ARPmt SET Posted = 1 WHERE PaymentID = 8"_s);
    ar::TfrmARPayments list(books.context);
    list.refresh();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.model()->rowAt(0).payment.chequeNo, u"A8"_s); // newest first
    list.grid()->selectRow(0);
    list.toggleCurrentReconciled();
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARPmt WHERE Reconciled = 1"_s), 1);

    list.outstandingAction()->setChecked(false);
    EXPECT_EQ(list.rowCount(), 2);
    list.paymentsFilter()->posted()->setChoice(ui::YesNoAll::No);
    list.setFilterOn(true);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.model()->rowAt(0).payment.chequeNo, u"A7"_s);
}
