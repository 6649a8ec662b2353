/*
 * Builds the AR texts that carry a value (a customer or invoice number, a name, a reason or a
 * count) by joining fixed UTF-16 literals with the caller's text. The fixed texts and these
 * functions' declarations are in ARMessages.h. No function checks or trims its input, so an empty
 * number gives quotes with nothing between them, as in "Invoice '' not found".
 */
#include "ARMessages.h"

namespace ar::messages {

QString customerNotFound(const QString& customerNo)
{
    return u"Customer no. '" + customerNo + u"' not found";
}

QString customerNoSuspended(const QString& customerNo)
{
    return u"Customer no. '" + customerNo + u"' has been suspended";
}

QString nameNotFound(const QString& name)
{
    return u"'" + name + u"' not found";
}

QString deleteCustomerQuestion(const QString& customerNo, const QString& customerName)
{
    return u"Delete '" + customerNo + u": " + customerName + u"'?";
}

QString unableToDeleteCustomer(const QString& customerNo, const QString& customerName,
                               const QString& reason)
{
    // The reason follows "...\r" on a line of its own: with JobsExist as the reason the text is
    // "Unable to delete '<no>: <name>'...\rJob(s) exist".
    return u"Unable to delete '" + customerNo + u": " + customerName + u"'...\r" + reason;
}

QString unableToDeleteInvoice(const QString& invoiceNo, const QString& reason)
{
    return u"Unable to delete invoice '" + invoiceNo + u"'...\r" + reason;
}

QString printedInvoicesToBePosted(int count)
{
    // QString::number has no plural form, hence "(s)": a count of 1 gives "1 printed invoice(s) to
    // be posted", and 0 gives "0 ...", with no special case.
    return QString::number(count) + u" printed invoice(s) to be posted";
}

QString invoicesToBePrinted(int count)
{
    return QString::number(count) + u" invoice(s) to be printed";
}

QString invoicesToBeUpdated(int count)
{
    return QString::number(count) + u" invoice(s) to be updated";
}

QString invoiceNotFoundForCustomer(const QString& invoiceNo, const QString& customerName)
{
    return u"Invoice '" + invoiceNo + u"' not found for '" + customerName + u"'";
}

QString invoiceNotFound(const QString& invoiceNo)
{
    return u"Invoice '" + invoiceNo + u"' not found";
}

QString noInvoicesForCustomer(const QString& customerName)
{
    return u"No invoices found for '" + customerName + u"'";
}

QString invoicesCreated(int count)
{
    return QString::number(count) + u" invoice(s) were created.";
}

} // namespace ar::messages
