#pragma once

// "AR Invoice(s)": each invoice on pages of its own. The header (company, Sold To and Ship To,
// numbers, date, description, column headings) opens every page of an invoice, "Page <n>" from its
// second; item lines, time lines under the name of their job, then subtotal, taxes, total, terms
// and the customer's message.

#include "ARInvoicePrinting.h"
#include "Report.h"

#include <QLocale>

#include <memory>

namespace company {
struct Company;
}

namespace ar {

class TrptARInvoice : public reports::Report {
public:
    TrptARInvoice(const reports::PageSetup& pageSetup, const company::Company& company);

    void addInvoice(const InvoiceToPrint& invoice);

private:
    void addHeader(const company::Company& company);
    void addInvoiceGroups();
    void addLines();
    void addFooter(reports::ReportBand& footer);

    qint64 m_headerInvoice = 0; // the invoice whose header printed last, and its page
    int m_invoicePage = 0;
    qint64 m_firstJobInvoice = 0; // the invoice whose first job name printed
    int m_invoicesStarted = 0;
};

std::unique_ptr<TrptARInvoice> buildARInvoiceReport(const std::vector<InvoiceToPrint>& invoices,
                                                    const company::Company& company,
                                                    const reports::PageSetup& pageSetup,
                                                    const QLocale& locale);

// The invoices into a PDF file, written aside and put in place only when whole. False with the
// reason when it could not be written.
bool writeARInvoicesPdf(const QString& path, const std::vector<InvoiceToPrint>& invoices,
                        const company::Company& company, const reports::PageSetup& pageSetup,
                        const QLocale& locale, QString* error);

} // namespace ar
