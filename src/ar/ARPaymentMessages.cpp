/*
 * Builds the AR payment texts that take an invoice or cheque number, a customer name, a count, a
 * bank statement number or an amount. Every amount goes through amountText, so all of them show a
 * leading minus sign when below zero. The cheque texts join fixed UTF-16 literals with the
 * caller's text unchanged.
 */
#include "ARPaymentMessages.h"

namespace ar::messages {

namespace {

// "#,###,##0.00#": a minus sign, not the brackets of the lists.
QString amountText(core::Money amount, const QLocale& locale)
{
    // Anything below a default-constructed Money is negated and shown with a plain "-" in front,
    // so an amount of -12.50 shows as "-" followed by the display text of 12.50, never the list
    // style in brackets.
    if (amount < core::Money())
        return u"-" + (-amount).toDisplayText(locale);
    return amount.toDisplayText(locale);
}

} // namespace

QString paymentInvoiceNotPosted(const QString& invoiceNo)
{
    return u"Invoice '" + invoiceNo + u"' has not been posted";
}

QString invoiceAlreadyOnPayment(const QString& invoiceNo)
{
    return u"Invoice '" + invoiceNo + u"' is already on this payment";
}

QString writeOffRemainingQuestion(core::Money amount, const QLocale& locale)
{
    // Only the sign handling is done here; the digits and separators come from
    // Money::toDisplayText in the given locale.
    return u"Do you want to write off the remaining " + amountText(amount, locale) + u"?";
}

QString writeOffMustEqualBalance(core::Money balance, const QLocale& locale)
{
    return u"Write-off must equal balance of invoice: " + amountText(balance, locale) +
           u"\rMake changes or press Esc to undo";
}

QString paymentTotalIs(core::Money allocated, core::Money chequeAmount, const QLocale& locale)
{
    // The second figure is the remainder: a cheque of 100.00 with 60.00 allocated gives "Payment
    // total is 60.00\r40.00 has yet to be allocated", and allocating 120.00 gives a remainder
    // shown as -20.00.
    return u"Payment total is " + amountText(allocated, locale) + u"\r" +
           amountText(chequeAmount - allocated, locale) + u" has yet to be allocated";
}

QString chequeAmountQuestion(core::Money allocated, const QLocale& locale)
{
    return u"Cheque amount is " + amountText(allocated, locale) + u"\rIs this correct?";
}

QString deletePaymentQuestion(const QString& chequeNo)
{
    return u"Delete cheque '" + chequeNo + u"'?";
}

QString paymentAlreadyPosted(const QString& chequeNo)
{
    // The reason line is fixed; only the cheque number varies.
    return u"Unable to delete cheque '" + chequeNo + u"'...\rIt has already been posted";
}

QString paymentNotFoundForCustomer(const QString& chequeNo, const QString& customerName)
{
    return u"Cheque '" + chequeNo + u"' not found for '" + customerName + u"'";
}

QString paymentNotFound(const QString& chequeNo)
{
    return u"Cheque '" + chequeNo + u"' not found";
}

QString noPaymentsForCustomer(const QString& customerName)
{
    return u"No cheques found for '" + customerName + u"'";
}

QString paymentsToBePosted(int count)
{
    return QString::number(count) + u" payment(s) to be posted";
}

QString paymentReconciledByStatement(qint64 statement)
{
    // QString::arg puts the statement number in place of %1 as a decimal integer; "\r" starts the
    // question on a new line.
    return QStringLiteral("The payment was marked reconciled by bank statement %1, which is "
                          "finished.\rChange the mark by hand all the same?")
        .arg(statement);
}

} // namespace ar::messages
