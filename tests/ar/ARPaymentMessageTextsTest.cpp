// The words of AR payments, their posting and the AR reports window, written out as a user reads
// them and as the system words them; amounts in "#,###,##0.00#" with a minus sign.

#include "ARPaymentMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

namespace {

// A fixed US English locale gives the comma grouping and the point for decimals, so expected
// amounts do not depend on the machine's locale.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Builds Money from whole cents so cases read in cents, e.g. 4000 is 40.00.
core::Money cents(qint64 amount)
{
    // Money counts ten-thousandths, hence times 100.
    return core::Money::fromTenThousandths(amount * 100);
}

// Amounts follow "#,###,##0.00#": 12345670 ten-thousandths is 1234.5670 and reads "1,234.567",
// since the third decimal shows when it is not zero and the fourth never does.
TEST(ARPaymentMessageTexts, TextsWithPlaceholdersReadAsWritten)
{
    namespace m = ar::messages;
    const QString cheque = QStringLiteral("2231");
    const QString name = QStringLiteral("Harbour Supply");
    // Negative amounts take a leading minus, as -2550 cents reads "-25.50".
    const testsupport::WrittenText cases[] = {
        {"paymentInvoiceNotPosted", m::paymentInvoiceNotPosted(QStringLiteral("1007")),
         "Invoice '1007' has not been posted"},
        {"invoiceAlreadyOnPayment", m::invoiceAlreadyOnPayment(QStringLiteral("1007")),
         "Invoice '1007' is already on this payment"},
        {"writeOffRemainingQuestion", m::writeOffRemainingQuestion(cents(4000), English),
         "Do you want to write off the remaining 40.00?"},
        {"writeOffRemainingQuestion grouped and thousandths",
         m::writeOffRemainingQuestion(core::Money::fromTenThousandths(12345670), English),
         "Do you want to write off the remaining 1,234.567?"},
        {"writeOffMustEqualBalance", m::writeOffMustEqualBalance(cents(2550), English),
         "Write-off must equal balance of invoice: 25.50\rMake changes or press Esc to undo"},
        {"writeOffMustEqualBalance negative", m::writeOffMustEqualBalance(cents(-2550), English),
         "Write-off must equal balance of invoice: -25.50\rMake changes or press Esc to undo"},
        {"paymentTotalIs short", m::paymentTotalIs(cents(10000), cents(15000), English),
         "Payment total is 100.00\r50.00 has yet to be allocated"},
        {"paymentTotalIs over", m::paymentTotalIs(cents(15000), cents(14000), English),
         "Payment total is 150.00\r-10.00 has yet to be allocated"},
        {"chequeAmountQuestion", m::chequeAmountQuestion(cents(123456789), English),
         "Cheque amount is 1,234,567.89\rIs this correct?"},
        {"deletePaymentQuestion", m::deletePaymentQuestion(cheque), "Delete cheque '2231'?"},
        {"paymentAlreadyPosted", m::paymentAlreadyPosted(cheque),
         "Unable to delete cheque '2231'...\rIt has already been posted"},
        {"paymentNotFoundForCustomer", m::paymentNotFoundForCustomer(cheque, name),
         "Cheque '2231' not found for 'Harbour Supply'"},
        {"paymentNotFound", m::paymentNotFound(cheque), "Cheque '2231' not found"},
        {"noPaymentsForCustomer", m::noPaymentsForCustomer(name),
         "No cheques found for 'Harbour Supply'"},
        {"paymentsToBePosted", m::paymentsToBePosted(2), "2 payment(s) to be posted"},
    };
    // Each built text must equal its expected wording exactly.
    testsupport::expectEachReadsAsWritten(cases);
}

// Constant texts for payments and the reports window, which take no amounts and so no locale.
TEST(ARPaymentMessageTexts, FixedTextsReadAsWritten)
{
    namespace m = ar::messages;
    // MinOwingBetween holds "100,000.00" as fixed text, not a formatted amount, so it reads the
    // same in any locale.
    const testsupport::WrittenText cases[] = {
        {"BankRequired", m::BankRequired, "Field 'Bank' must have a value"},
        {"BankNoLongerExists", m::BankNoLongerExists, "Bank no longer exists"},
        {"BankNotCustomerCurrency", m::BankNotCustomerCurrency,
         "Bank must be same currency as customer"},
        {"ChequeDateRequired", m::ChequeDateRequired, "Field 'Cheque Date' must have a value"},
        {"InvoicesNotEntered", m::InvoicesNotEntered, "Invoices have not been entered"},
        {"CustomerCannotChange", m::CustomerCannotChange,
         "Customer cannot be changed unless invoices are removed first"},
        {"InvoiceTwiceOnPayment", m::InvoiceTwiceOnPayment,
         "An invoice is specified more than once on this payment."},
        {"InvoiceDoesNotExist", m::InvoiceDoesNotExist, "Invoice does not exist."},
        {"WriteOffAccountDoesNotExist", m::WriteOffAccountDoesNotExist,
         "GL Account does not exist."},
        {"WriteOffAccountRequired", m::WriteOffAccountRequired,
         "Field 'Write-off GL Account' must have a value...\rMake changes or press Esc to undo"},
        {"WriteOffAccountNotFound", m::WriteOffAccountNotFound,
         "GL Account not found...\rMake changes or press Esc to undo"},
        {"DiscountOnlyWhenPaid", m::DiscountOnlyWhenPaid,
         "Discount can only be taken if invoice is fully paid...\rMake changes or press Esc to "
         "undo"},
        {"AccountSuspendedEsc", m::AccountSuspendedEsc,
         "GL Account has been suspended...\rPress Esc or enter a different account no"},
        {"PaymentsBusy", m::PaymentsBusy,
         "Unable to lock Payments table... this table is being updated by another job."},
        {"PaymentWindowOpen", m::PaymentWindowOpen,
         "A conflicting program is running...\rPlease close 'AR Payment' form"},
        {"ReportPeriodBetween1And12", m::ReportPeriodBetween1And12,
         "Period must be between 1 and 12"},
        {"MinOwingBetween", m::MinOwingBetween, "Min Owing must be between 0 and 100,000.00"},
        {"MinDaysOldBetween", m::MinDaysOldBetween, "Min Days Old must be between 0 and 100"},
    };
    // Each constant is compared in full and reported under its label.
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
