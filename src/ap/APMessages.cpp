#include "APMessages.h"

namespace ap::messages {

QString vendorNotFound(const QString& vendorNo)
{
    return u"Vendor no. '" + vendorNo + u"' not found";
}

QString vendorNoSuspended(const QString& vendorNo)
{
    return u"Vendor no. '" + vendorNo + u"' has been suspended";
}

QString vendorSuspended(const QString& vendorNo, const QString& vendorName)
{
    return u"Vendor '" + vendorNo + u": " + vendorName + u"' has been suspended";
}

QString nameNotFound(const QString& name)
{
    return u"'" + name + u"' not found";
}

QString deleteVendorQuestion(const QString& vendorNo, const QString& vendorName)
{
    return u"Delete '" + vendorNo + u": " + vendorName + u"'?";
}

QString unableToDeleteVendor(const QString& vendorNo, const QString& vendorName,
                             const QString& reason)
{
    return u"Unable to delete '" + vendorNo + u": " + vendorName + u"'...\r" + reason;
}

QString deleteContactQuestion(const QString& fullName)
{
    return u"Delete '" + fullName + u"'?";
}

QString glTotalNotAllocated(const QString& linesTotal, const QString& unallocated)
{
    return u"GL total is " + linesTotal + u"\r" + unallocated + u" has yet to be allocated";
}

QString deleteInvoiceQuestion(const QString& invoiceNo)
{
    return u"Delete invoice '" + invoiceNo + u"'?";
}

QString invoiceAlreadyPosted(const QString& invoiceNo)
{
    return u"Unable to delete invoice '" + invoiceNo + u"'...\rIt has already been posted";
}

QString invoiceNotFoundForVendor(const QString& invoiceNo, const QString& vendorName)
{
    return u"Invoice '" + invoiceNo + u"' not found for '" + vendorName + u"'";
}

QString invoiceNotFound(const QString& invoiceNo)
{
    return u"Invoice '" + invoiceNo + u"' not found";
}

QString noInvoicesForVendor(const QString& vendorName)
{
    return u"No invoices found for '" + vendorName + u"'";
}

QString invoicesToBePosted(int count)
{
    return QString::number(count) + u" invoice(s) to be posted";
}

} // namespace ap::messages
