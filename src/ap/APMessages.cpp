/*
 * Builds the accounts payable messages that need values filled in. Each function splices its
 * arguments verbatim into fixed wording, so a quote inside a vendor name or invoice number appears
 * as is. A "\r" in the wording starts a new line in the shown message. Counts go through
 * QString::number and are never pluralised, so the wording carries "(s)" and a count of 1 reads "1
 * invoice(s) to be posted".
 */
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
    // The reason goes on its own line after the ellipsis. For example, reason "Invoice(s) exist
    // for this vendor" for vendor V1 named Supplies gives "Unable to delete 'V1:
    // Supplies'...\rInvoice(s) exist for this vendor".
    return u"Unable to delete '" + vendorNo + u": " + vendorName + u"'...\r" + reason;
}

QString glTotalNotAllocated(const QString& linesTotal, const QString& unallocated)
{
    // Both amounts arrive already formatted, so how money is shown is decided by the caller; the
    // unallocated amount opens the second line.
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

QString invalidChequeNo(const QString& text)
{
    return u"'" + text + u"' is not a valid cheque no";
}

QString chequesToBePrinted(int count)
{
    return QString::number(count) + u" cheque(s) to be printed";
}

QString chequeNumbersInUse(const QString& numbers)
{
    return u"Cheque no(s). " + numbers + u" already used for this bank.\rPrint anyway?";
}

QString chequesCreated(int count)
{
    return QString::number(count) + u" cheque(s) were created.";
}

QString invoiceNotPosted(const QString& invoiceNo)
{
    return u"Invoice '" + invoiceNo + u"' has not been posted";
}

QString invoiceAlreadyOnCheque(const QString& invoiceNo)
{
    return u"Invoice '" + invoiceNo + u"' is already on this cheque";
}

QString chequeAlreadyPosted(qint64 chequeNo)
{
    return u"Unable to delete cheque '" + QString::number(chequeNo) +
           u"'...\rIt has already been posted";
}

QString deleteChequeQuestion(const std::optional<qint64>& chequeNo, const QString& vendorName)
{
    // A missing number and a number of zero or below are treated alike, and the vendor names the
    // cheque instead. chequeNo 0 with vendor "Supplies" gives "Delete cheque for 'Supplies'?",
    // while 1042 gives "Delete cheque '1042'?".
    if (!chequeNo || *chequeNo <= 0)
        return u"Delete cheque for '" + vendorName + u"'?";
    return u"Delete cheque '" + QString::number(*chequeNo) + u"'?";
}

QString chequesToBePosted(int count)
{
    return QString::number(count) + u" printed cheque(s) to be posted";
}

QString chequeNotFoundForVendor(const QString& chequeNo, const QString& vendorName)
{
    return u"Cheque '" + chequeNo + u"' not found for '" + vendorName + u"'";
}

QString chequeNotFound(const QString& chequeNo)
{
    return u"Cheque '" + chequeNo + u"' not found";
}

QString noChequesForVendor(const QString& vendorName)
{
    return u"No cheques found for '" + vendorName + u"'";
}

QString chequeReconciledByStatement(qint64 statement)
{
    // Uses arg substitution rather than concatenation. Statement 7 gives "...by bank statement 7,
    // which is finished.", with the question on the next line.
    return QStringLiteral("The cheque was marked reconciled by bank statement %1, which is "
                          "finished.\rChange the mark by hand all the same?")
        .arg(statement);
}

} // namespace ap::messages
