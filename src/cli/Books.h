#pragma once
// The books a command works on: opened from the context's data directory, with Company held
// open for the whole run so whole-data operations elsewhere see that the books are in use.

#include "CliCommand.h"
#include "Database.h"
#include "TableLocks.h"

#include <memory>

namespace cli {

struct OpenBooks {
    std::unique_ptr<store::Database> db;
    std::unique_ptr<store::TableLocks> locks;
};

// Throws StoreError (NotADatabase with the "is not available" text when there are no books) or
// LockBusyError when Company stays opened exclusively elsewhere for the whole wait.
OpenBooks openBooks(const Context& context, store::Database::OpenOptions options);

// The commands kept in files of their own.
int commandPost(Context& context);
int commandReport(Context& context);
int commandYearEnd(Context& context);
int commandChequeRun(Context& context);
int commandPrint(Context& context);
// print ar-invoices, from commandPrint.
int commandPrintARInvoices(Context& context);
// invoice-time: invoices from unbilled time.
int commandInvoiceTime(Context& context);
// bank import|match|finish: statements of a bank.
int commandBank(Context& context);

} // namespace cli
