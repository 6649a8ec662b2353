// Accounts payable's words, written out as a user reads them: the vendor checks with the input
// that provokes each, then every other text of the rules. The rules' own tests show which input
// gives which text; here a wrong word fails.

#include "APBooks.h"
#include "APMessages.h"
#include "Vendors.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

namespace {

using ap::Vendor;

// Each case spoils one field of an otherwise valid vendor and checks that saveVendor refuses with
// exactly the given words. This ties each wording to the input that produces it, rather than just
// to the constant that holds it.
TEST(APMessageTexts, AVendorSaveRefusesWithTheseWords)
{
    // input is only a label for SCOPED_TRACE; text is the expected message, read as UTF-8 before
    // it is compared.
    const struct {
        const char* input;
        void (*change)(Vendor&);
        const char* text;
    } cases[] = {
        {"no number", [](Vendor& v) { v.vendorNo.clear(); },
         "Field 'Vendor no.' must have a value"},
        {"no name", [](Vendor& v) { v.vendorName.clear(); },
         "Field 'Vendor Name' must have a value"},
        {"no currency", [](Vendor& v) { v.currencyID.reset(); },
         "Field 'Currency' must have a value"},
        {"a currency that is gone", [](Vendor& v) { v.currencyID = 9; },
         "Currency no longer exists"},
        {"a web page of 31 characters", [](Vendor& v) { v.webPage = QString(31, u'w'); },
         "Web Page is too long...\rIt can hold at most 30 characters after \"http://\""},
    };
    // One set of books serves every case, since each save here is expected to be refused.
    aptest::APBooks books;
    // The last case's 31-character web page is one character past the 30 that its message allows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Built fresh on each pass so one case's change never carries into the next. Number, name
        // and currency 1 are the fields the cases blank or replace.
        Vendor vendor;
        vendor.vendorID = 10000;
        vendor.vendorNo = QStringLiteral("1001");
        vendor.vendorName = QStringLiteral("Acme");
        vendor.currencyID = 1;
        c.change(vendor);
        // The refusal is read from problem, and its message must match word for word, including
        // the \r that separates the heading from the detail.
        const ap::VendorSave saved = ap::saveVendor(books.db(), vendor, {});
        ASSERT_TRUE(saved.problem);
        EXPECT_EQ(saved.problem->message, QString::fromUtf8(c.text));
    }
}

// Lists each message constant and builder of the rules beside the exact words a user reads, so a
// changed word, space or break fails here.
TEST(APMessageTexts, EveryTextOfTheRulesReadsAsWritten)
{
    namespace m = ap::messages;
    // Sample values for the builders, chosen so that where each one lands in the text is easy to
    // see.
    const QString acme = QStringLiteral("Acme");
    const QString no = QStringLiteral("1001");
    // Each entry gives a label, the text the code produces and the expected words, written out in
    // full with their spacing, punctuation and \r breaks. glTotalNotAllocated takes amounts
    // already formatted as text. The count builders show how a number appears, zero included.
    // deleteChequeQuestion shows both of its forms: by cheque number when one is given, and by
    // vendor name when it is absent.
    const testsupport::WrittenText cases[] = {
        {"VendorControlBusy", m::VendorControlBusy,
         "Unable to open Vendor Control table exclusively."},
        {"VendorNoRequired", m::VendorNoRequired, "Field 'Vendor no.' must have a value"},
        {"VendorNameRequired", m::VendorNameRequired, "Field 'Vendor Name' must have a value"},
        {"CurrencyRequired", m::CurrencyRequired, "Field 'Currency' must have a value"},
        {"CurrencyNoLongerExists", m::CurrencyNoLongerExists, "Currency no longer exists"},
        {"VendorNoExists", m::VendorNoExists, "Vendor no. already exists"},
        {"CurrencyCannotChange", m::CurrencyCannotChange,
         "Currency cannot be changed... \rInvoice(s) already exist"},
        {"WebPageTooLong", m::WebPageTooLong,
         "Web Page is too long...\rIt can hold at most 30 characters after \"http://\""},
        {"ContactNameRequired", m::ContactNameRequired, "Field 'Contact Name' must have a value"},
        {"InvoicesExistForVendor", m::InvoicesExistForVendor, "Invoice(s) exist for this vendor"},
        {"SaveVendorFirst", m::SaveVendorFirst,
         "New vendor must be saved before entering contacts...\rSave now?"},
        {"InvoiceControlBusy", m::InvoiceControlBusy,
         "Unable to open AP Invoice Control table exclusively."},
        {"VendorRequired", m::VendorRequired, "Field 'Vendor' must have a value"},
        {"GLAmountsNotEntered", m::GLAmountsNotEntered, "GL Amounts have not been entered"},
        {"VendorNoLongerExists", m::VendorNoLongerExists, "Vendor no longer exists"},
        {"InvoiceNoExists", m::InvoiceNoExists, "Invoice no. already exists for this vendor."},
        {"GLAccountDoesNotExist", m::GLAccountDoesNotExist, "GL Account does not exist."},
        {"InvoicesBusy", m::InvoicesBusy,
         "Unable to lock Invoices table... this table is being updated by another job."},
        {"VendorBalanceBusy", m::VendorBalanceBusy,
         "Unable to lock Vendor Balance table... this table is being updated by another job."},
        {"InvoiceWindowOpen", m::InvoiceWindowOpen,
         "A conflicting program is running...\rPlease close 'AP Invoice' form"},
        {"InvoicesNotPosted", m::InvoicesNotPosted, "Invoice(s) not posted:"},
        {"SkipAccountMissing", m::SkipAccountMissing, "a GL account no longer exists"},
        {"SkipCurrencyMissing", m::SkipCurrencyMissing, "the vendor's currency no longer exists"},
        {"SkipLinesDoNotTotal", m::SkipLinesDoNotTotal,
         "the GL amounts do not total the invoice amount"},
        {"SkipNoLines", m::SkipNoLines, "GL Amounts have not been entered"},
        {"vendorNotFound", m::vendorNotFound(no), "Vendor no. '1001' not found"},
        {"vendorNoSuspended", m::vendorNoSuspended(no), "Vendor no. '1001' has been suspended"},
        {"vendorSuspended", m::vendorSuspended(no, acme), "Vendor '1001: Acme' has been suspended"},
        {"nameNotFound", m::nameNotFound(acme), "'Acme' not found"},
        {"deleteVendorQuestion", m::deleteVendorQuestion(no, acme), "Delete '1001: Acme'?"},
        {"unableToDeleteVendor", m::unableToDeleteVendor(no, acme, m::InvoicesExistForVendor),
         "Unable to delete '1001: Acme'...\rInvoice(s) exist for this vendor"},
        {"glTotalNotAllocated",
         m::glTotalNotAllocated(QStringLiteral("90.00"), QStringLiteral("10.00")),
         "GL total is 90.00\r10.00 has yet to be allocated"},
        {"deleteInvoiceQuestion", m::deleteInvoiceQuestion(QStringLiteral("A-7")),
         "Delete invoice 'A-7'?"},
        {"invoiceAlreadyPosted", m::invoiceAlreadyPosted(QStringLiteral("A-7")),
         "Unable to delete invoice 'A-7'...\rIt has already been posted"},
        {"invoiceNotFoundForVendor", m::invoiceNotFoundForVendor(QStringLiteral("A-7"), acme),
         "Invoice 'A-7' not found for 'Acme'"},
        {"invoiceNotFound", m::invoiceNotFound(QStringLiteral("A-7")), "Invoice 'A-7' not found"},
        {"noInvoicesForVendor", m::noInvoicesForVendor(acme), "No invoices found for 'Acme'"},
        {"invoicesToBePosted", m::invoicesToBePosted(3), "3 invoice(s) to be posted"},
        {"ChequeControlBusy", m::ChequeControlBusy,
         "Unable to open AP Cheque Control table exclusively."},
        {"VoidWithInvoices", m::VoidWithInvoices,
         "Invoices must not be entered if \"Void\" selected"},
        {"VoidWithVendor", m::VoidWithVendor, "Vendor must not be entered if \"Void\" selected"},
        {"VoidWithoutNumber", m::VoidWithoutNumber,
         "Cheque no. must be entered if \"Void\" selected"},
        {"VoidWithDate", m::VoidWithDate, "Cheque Date must not be entered if \"Void\" selected"},
        {"VoidWithPeriod", m::VoidWithPeriod, "GL Period must not be entered if \"Void\" selected"},
        {"VendorCannotChange", m::VendorCannotChange,
         "Vendor cannot be changed unless invoices are removed first"},
        {"ChequesBusy", m::ChequesBusy,
         "Unable to lock Cheques table... this table is being updated by another job."},
        {"NoBankForCurrency", m::NoBankForCurrency, "No bank found for selected currency"},
        {"PeriodBetween1And12", m::PeriodBetween1And12, "Period must be between 1 and 12"},
        {"DidChequesPrint", m::DidChequesPrint, "Did cheque(s) print OK?"},
        {"FirstChequeNumber", m::FirstChequeNumber,
         "Please enter the number of the first cheque..."},
        {"invalidChequeNo", m::invalidChequeNo(QStringLiteral("-5")),
         "'-5' is not a valid cheque no"},
        {"chequesToBePrinted", m::chequesToBePrinted(0), "0 cheque(s) to be printed"},
        {"chequesToBePosted", m::chequesToBePosted(2), "2 printed cheque(s) to be posted"},
        {"deleteChequeQuestion", m::deleteChequeQuestion(1001, acme), "Delete cheque '1001'?"},
        {"deleteChequeQuestion unnumbered", m::deleteChequeQuestion(std::nullopt, acme),
         "Delete cheque for 'Acme'?"},
        {"chequeNotFoundForVendor", m::chequeNotFoundForVendor(no, acme),
         "Cheque '1001' not found for 'Acme'"},
        {"chequeNotFound", m::chequeNotFound(no), "Cheque '1001' not found"},
        {"noChequesForVendor", m::noChequesForVendor(acme), "No cheques found for 'Acme'"},
    };
    // One call checks every entry in the table.
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
