#include "ARMessages.h"

namespace ar::messages {

QString customerNotFound(const QString& customerNo)
{
    return u"Customer no. '" + customerNo + u"' not found";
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
    return u"Unable to delete '" + customerNo + u": " + customerName + u"'...\r" + reason;
}

QString deleteContactQuestion(const QString& fullName)
{
    return u"Delete '" + fullName + u"'?";
}

QString unableToDeleteInvoice(const QString& invoiceNo, const QString& reason)
{
    return u"Unable to delete invoice '" + invoiceNo + u"'...\r" + reason;
}

QString printedInvoicesToBePosted(int count)
{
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

} // namespace ar::messages
