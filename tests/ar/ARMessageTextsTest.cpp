// The words of customers, AR invoices, their posting and printing and invoices from unbilled time,
// written out as a user reads them and as the system words them. The rules' own tests show which
// input gives which text; here a wrong word fails.

#include "ARMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

namespace {

// Each case holds a label, the text built from sample values and the exact wording expected; "\r"
// is the break between a headline and its detail line.
TEST(ARMessageTexts, TextsWithPlaceholdersReadAsWritten)
{
    namespace m = ar::messages;
    // The sample number and name appear verbatim in the expected texts, so a dropped or swapped
    // placeholder fails.
    const QString no = QStringLiteral("C-104");
    const QString name = QStringLiteral("Harbour Supply");
    // The reason constants given to unableToDeleteCustomer and unableToDeleteInvoice pick the
    // detail line after "...\r"; a zero count still reads "0 ... invoice(s)", with no separate
    // wording for none.
    const testsupport::WrittenText cases[] = {
        {"customerNotFound", m::customerNotFound(no), "Customer no. 'C-104' not found"},
        {"customerNoSuspended", m::customerNoSuspended(no),
         "Customer no. 'C-104' has been suspended"},
        {"nameNotFound", m::nameNotFound(name), "'Harbour Supply' not found"},
        {"deleteCustomerQuestion", m::deleteCustomerQuestion(no, name),
         "Delete 'C-104: Harbour Supply'?"},
        {"unableToDeleteCustomer", m::unableToDeleteCustomer(no, name, m::JobsExist),
         "Unable to delete 'C-104: Harbour Supply'...\rJob(s) exist"},
        {"unableToDeleteCustomer invoices",
         m::unableToDeleteCustomer(no, name, m::InvoicesExistForCustomer),
         "Unable to delete 'C-104: Harbour Supply'...\rInvoice(s) exist for this customer"},
        {"unableToDeleteInvoice posted",
         m::unableToDeleteInvoice(QStringLiteral("1007"), m::AlreadyPosted),
         "Unable to delete invoice '1007'...\rIt has already been posted"},
        {"unableToDeleteInvoice from time",
         m::unableToDeleteInvoice(QStringLiteral("1008"), m::TimeInvoiceNotDeleted),
         "Unable to delete invoice '1008'...\rInvoices AutoCreated from time sheets cannot be "
         "deleted"},
        {"printedInvoicesToBePosted", m::printedInvoicesToBePosted(3),
         "3 printed invoice(s) to be posted"},
        {"printedInvoicesToBePosted none", m::printedInvoicesToBePosted(0),
         "0 printed invoice(s) to be posted"},
        {"invoicesToBePrinted", m::invoicesToBePrinted(12), "12 invoice(s) to be printed"},
        {"invoicesToBeUpdated", m::invoicesToBeUpdated(1), "1 invoice(s) to be updated"},
        {"invoiceNotFoundForCustomer", m::invoiceNotFoundForCustomer(QStringLiteral("1007"), name),
         "Invoice '1007' not found for 'Harbour Supply'"},
        {"invoiceNotFound", m::invoiceNotFound(QStringLiteral("1007")), "Invoice '1007' not found"},
        {"noInvoicesForCustomer", m::noInvoicesForCustomer(name),
         "No invoices found for 'Harbour Supply'"},
        {"invoicesCreated", m::invoicesCreated(4), "4 invoice(s) were created."},
    };
    // Compares every case and reports each mismatch under its label.
    testsupport::expectEachReadsAsWritten(cases);
}

// Constant texts, compared character for character, spacing and final full stop included.
TEST(ARMessageTexts, FixedTextsReadAsWritten)
{
    namespace m = ar::messages;
    // Some texts keep odd spacing, e.g. the space before "\r" in CurrencyCannotChange, and some
    // end with a full stop while others do not; the expected strings hold each exactly as the
    // constant has it.
    const testsupport::WrittenText cases[] = {
        {"CustomerNoRequired", m::CustomerNoRequired, "Field 'Customer no.' must have a value"},
        {"CustomerNameRequired", m::CustomerNameRequired,
         "Field 'Customer Name' must have a value"},
        {"CurrencyRequired", m::CurrencyRequired, "Field 'Currency' must have a value"},
        {"SalesmanNoLongerExists", m::SalesmanNoLongerExists, "Salesman no longer exists"},
        {"CustomerTypeNoLongerExists", m::CustomerTypeNoLongerExists,
         "Customer Type no longer exists"},
        {"CustomerNoExists", m::CustomerNoExists, "Customer no. already exists"},
        {"CurrencyCannotChange", m::CurrencyCannotChange,
         "Currency cannot be changed... \rInvoice(s) already exist"},
        {"SaveCustomerFirst", m::SaveCustomerFirst,
         "New customer must be saved before entering contacts...\rSave now?"},
        {"InvoiceControlBusy", m::InvoiceControlBusy,
         "Unable to open AR Invoice Control table exclusively."},
        {"CustomerRequired", m::CustomerRequired, "Field 'Customer' must have a value"},
        {"ItemsNotEntered", m::ItemsNotEntered, "Items have not been entered"},
        {"InvoiceNoExists", m::InvoiceNoExists, "Invoice no. already exists."},
        {"LineItemRequired", m::LineItemRequired,
         "Field 'Item no.' must have a value...\rMake changes or press Esc to undo"},
        {"LineItemNotFound", m::LineItemNotFound,
         "Item not found...\rMake changes or press Esc to undo"},
        {"InvoicesBusy", m::InvoicesBusy,
         "Unable to lock Invoices table... this table is being updated by another job."},
        {"CustomerBalanceBusy", m::CustomerBalanceBusy,
         "Unable to lock Customer Balance table... this table is being updated by another job."},
        {"InvoiceWindowOpen", m::InvoiceWindowOpen,
         "A conflicting program is running...\rPlease close 'AR Invoice' form"},
        {"InvoiceTitle", m::InvoiceTitle, "Invoice"},
        {"PrintedOk", m::PrintedOk, "Did invoice(s) print OK?"},
        {"UpdatingInvoices", m::UpdatingInvoices, "Updating invoice(s)"},
        {"TimeSheetsBusy", m::TimeSheetsBusy,
         "Unable to lock Time Sheets table... this table is being updated by another job."},
        {"TimeSheetWindowOpen", m::TimeSheetWindowOpen,
         "A conflicting program is running...\rPlease close 'Time Sheet' form"},
    };
    // Same comparison as for the texts with placeholders.
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
