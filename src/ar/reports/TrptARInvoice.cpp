/*
 * Lays out printed AR invoices as a banded report: a page header with the company, parties,
 * reference boxes and column captions, a group per invoice whose footer carries totals and terms,
 * a group per job, and one detail band per invoice line. addInvoice flattens each invoice into one
 * data row per line, repeating the invoice's header values on every row in the order of Fields.
 * Counters reset before each print let the header number pages within an invoice, the invoice
 * group start later invoices on a new page, and the job group tell an invoice's first job from
 * later ones. Time invoices, marked by TimeInvoice, hide item numbers and widen descriptions in
 * both the caption row and the lines.
 */
#include "TrptARInvoice.h"

#include "ARMessages.h"
#include "Company.h"
#include "PdfExport.h"
#include "ReportBand.h"

namespace ar {

namespace {

using reports::DisplayMask;

// addInvoice fills each row positionally in this same order, so adding or moving a field means
// changing both lists together.
const QStringList Fields = {
    QStringLiteral("ARInvoiceID"),     QStringLiteral("InvoiceNo"),
    QStringLiteral("InvoiceDate"),     QStringLiteral("OriginalInvNo"),
    QStringLiteral("PurchaseOrderNo"), QStringLiteral("Description"),
    QStringLiteral("CustomerNo"),      QStringLiteral("CustomerName"),
    QStringLiteral("SoldTo1"),         QStringLiteral("SoldTo2"),
    QStringLiteral("SoldTo3"),         QStringLiteral("SoldTo4"),
    QStringLiteral("ShipToName"),      QStringLiteral("ShipTo1"),
    QStringLiteral("ShipTo2"),         QStringLiteral("ShipTo3"),
    QStringLiteral("ShipTo4"),         QStringLiteral("CurrencyName"),
    QStringLiteral("Subtotal"),        QStringLiteral("Tax1DescriptionRate"),
    QStringLiteral("Tax1Amount"),      QStringLiteral("Tax2DescriptionRate"),
    QStringLiteral("Tax2Amount"),      QStringLiteral("InvoiceAmount"),
    QStringLiteral("Terms"),           QStringLiteral("CustomerMessage"),
    QStringLiteral("JobKey"),          QStringLiteral("JobName"),
    QStringLiteral("Quantity"),        QStringLiteral("ItemNo"),
    QStringLiteral("ItemDescription"), QStringLiteral("UnitPrice"),
    QStringLiteral("TaxCodes"),        QStringLiteral("ExtAmount"),
    QStringLiteral("TimeInvoice"),     QStringLiteral("Title"),
};

// Height of one text line; rows in the header and footer sit at multiples of it.
constexpr qreal Line = 12;
// Columns across the narrower of A4 and Letter.
constexpr qreal QuantityLeft = 0, QuantityWidth = 50;
constexpr qreal ItemLeft = 58, ItemWidth = 80;
constexpr qreal DescriptionLeft = 142, DescriptionWidth = 218;
constexpr qreal PriceLeft = 362, PriceWidth = 64;
constexpr qreal TaxLeft = 434, TaxWidth = 28;
constexpr qreal ExtensionLeft = 462, ExtensionWidth = 61;
// Right edge of the extension column, 462 + 61 = 523, which bounds full-width rules, the
// description, terms and message.
constexpr qreal Right = ExtensionLeft + ExtensionWidth;
constexpr qreal ShipToLeft = 270;

reports::FontStyle bold(qreal size = 9)
{
    reports::FontStyle style;
    style.pointSize = size;
    style.bold = true;
    return style;
}

// Joins the nonempty second and third lines onto the first with ", ": "1 Main St", "" and "Town"
// give "1 Main St, Town".
QString companyAddress(const company::Company& company)
{
    QString address = company.addressLine1;
    for (const QString& line : {company.addressLine2, company.addressLine3}) {
        if (!line.isEmpty())
            address += u", " + line;
    }
    return address;
}

// Only a nonzero integer counts; addInvoice stores 1 or 0, so an empty or other value reads as not
// a time invoice.
bool isTimeInvoice(const reports::ReportBand& band)
{
    const reports::ReportValue& value = band.value(QStringLiteral("TimeInvoice"));
    return std::holds_alternative<qint64>(value) && std::get<qint64>(value) != 0;
}

// Returns 0 when the value is not an integer; the header and job group compare this ID with the
// last one seen to notice a change of invoice.
qint64 invoiceOf(const reports::ReportBand& band)
{
    const reports::ReportValue& value = band.value(QStringLiteral("ARInvoiceID"));
    return std::holds_alternative<qint64>(value) ? std::get<qint64>(value) : 0;
}

// Anything that is not Money, such as an empty value, counts as zero, so a missing tax amount is
// hidden the same way as 0.00.
bool isZero(const reports::ReportValue& value)
{
    return !std::holds_alternative<core::Money>(value) || std::get<core::Money>(value).isZero();
}

} // namespace

TrptARInvoice::TrptARInvoice(const reports::PageSetup& pageSetup, const company::Company& company)
    : reports::Report(QStringLiteral("AR Invoice(s)"))
{
    this->pageSetup() = pageSetup;
    printIfEmpty = false;
    data().setFields(Fields);
    // The page, first-job and invoice counters start over on every print, so printing the same
    // report again numbers pages and breaks between invoices the same way.
    beforePrint = [this](reports::Report&) {
        m_headerInvoice = 0;
        m_invoicePage = 0;
        m_firstJobInvoice = 0;
        m_invoicesStarted = 0;
    };
    addHeader(company);
    addInvoiceGroups();
    addLines();
}

void TrptARInvoice::addHeader(const company::Company& company)
{
    // The header's data fields read the row being printed, so the parties and reference boxes show
    // the current invoice.
    reports::ReportBand& header = addBand(reports::BandKind::PageHeader, 210);
    header.addLabel(QRectF(0, 0, 330, 18), company.companyName).font = bold(13);
    header.addLabel(QRectF(0, 19, 400, Line), companyAddress(company));
    // The title and page label are kept as references for the header's beforePrint to change per
    // invoice and per page.
    reports::ReportElement& title =
        header.addLabel(QRectF(Right - 150, 0, 150, 20), messages::InvoiceTitle, Qt::AlignRight);
    title.font = bold(16);
    reports::ReportElement& page =
        header.addLabel(QRectF(Right - 150, 22, 150, Line), QString(), Qt::AlignRight);

    header.addLabel(QRectF(0, 44, 60, Line), QStringLiteral(" Sold To")).font = bold();
    header.addDataText(QRectF(60, 44, 200, Line), QStringLiteral("CustomerNo"));
    header.addDataText(QRectF(6, 57, 250, Line), QStringLiteral("CustomerName"));
    header.addLabel(QRectF(ShipToLeft, 44, 60, Line), QStringLiteral(" Ship To")).font = bold();
    header.addDataText(QRectF(ShipToLeft + 6, 57, 250, Line), QStringLiteral("ShipToName"));
    // Four address lines each side at 57 + 12 × (n + 1): SoldTo1 at 69 down to SoldTo4 at 105,
    // under the names at 57.
    for (int line = 0; line < 4; ++line) {
        const qreal top = 57 + Line * (line + 1);
        header.addDataText(QRectF(6, top, 250, Line), u"SoldTo" + QString::number(line + 1));
        header.addDataText(QRectF(ShipToLeft + 6, top, 250, Line),
                           u"ShipTo" + QString::number(line + 1));
    }

    struct Box {
        const char* caption;
        const char* field;
        qreal left;
        DisplayMask mask;
    };
    const Box boxes[] = {{" Invoice no.", "InvoiceNo", 0, DisplayMask::None},
                         {" Invoice Date", "InvoiceDate", 130, DisplayMask::Date},
                         {" Original Invoice no.", "OriginalInvNo", 260, DisplayMask::None},
                         {" Purchase Order no.", "PurchaseOrderNo", 390, DisplayMask::None}};
    // Boxes 125 wide at 130 spacing, each a rule at 124, a caption at 126 and its value inset by 6
    // at 139; the last runs from 390 to 515, inside Right (523).
    for (const Box& box : boxes) {
        header.addShape(QRectF(box.left, 124, 125, 0.5));
        header.addLabel(QRectF(box.left, 126, 125, Line), QString::fromLatin1(box.caption)).font =
            bold(8);
        header.addDataText(QRectF(box.left + 6, 139, 119, Line), QString::fromLatin1(box.field),
                           box.mask);
    }
    header.addLabel(QRectF(0, 158, 200, Line), QStringLiteral(" Invoice Description")).font =
        bold(8);
    header.addDataText(QRectF(6, 171, Right - 6, Line), QStringLiteral("Description"));

    reports::ReportElement& quantity =
        header.addLabel(QRectF(QuantityLeft, 192, QuantityWidth, Line), QStringLiteral(" Quantity"),
                        Qt::AlignRight);
    reports::ReportElement& item =
        header.addLabel(QRectF(ItemLeft, 192, ItemWidth, Line), QStringLiteral(" Item no."));
    reports::ReportElement& description = header.addLabel(
        QRectF(DescriptionLeft, 192, DescriptionWidth, Line), QStringLiteral(" Description"));
    // Right-aligned over its column, wide enough for " Rate/Unit Price".
    reports::ReportElement& price =
        header.addLabel(QRectF(PriceLeft - 40, 192, PriceWidth + 40, Line),
                        QStringLiteral(" Unit Price"), Qt::AlignRight);
    header.addLabel(QRectF(TaxLeft, 192, TaxWidth, Line), QStringLiteral(" Tax"));
    header.addLabel(QRectF(ExtensionLeft, 192, ExtensionWidth, Line), QStringLiteral(" Extension"),
                    Qt::AlignRight);
    // Every label on the caption row at top 192 is set bold here, including the tax and extension
    // captions that keep no reference.
    for (const auto& element : header.elements()) {
        if (element->rect.top() == 192 && element->kind() == reports::ElementKind::Label)
            element->font = bold();
    }
    header.addShape(QRectF(0, 205, Right, 0.8));

    header.beforePrint = [this, &title, &page, &quantity, &item, &description,
                          &price](reports::ReportBand& band) {
        // An empty or missing Title sets the default caption again; without it the previous
        // invoice's title would stay on the next one.
        const reports::ReportValue& shown = band.value(QStringLiteral("Title"));
        const bool titled =
            std::holds_alternative<QString>(shown) && !std::get<QString>(shown).isEmpty();
        title.caption = titled ? std::get<QString>(shown) : messages::InvoiceTitle;
        const qint64 invoice = invoiceOf(band);
        // The same invoice as the last header adds a page, a new one restarts at 1: invoice 7 over
        // three pages shows nothing, "Page 2", "Page 3", then invoice 8 shows nothing again.
        m_invoicePage = invoice == m_headerInvoice ? m_invoicePage + 1 : 1;
        m_headerInvoice = invoice;
        page.caption = m_invoicePage > 1 ? u"Page " + QString::number(m_invoicePage) : QString();
        // A time invoice bills hours at rates and has no item numbers: its description widens.
        const bool time = isTimeInvoice(band);
        quantity.caption = time ? QStringLiteral(" Hours/Qty") : QStringLiteral(" Quantity");
        price.caption = time ? QStringLiteral(" Rate/Unit Price") : QStringLiteral(" Unit Price");
        item.visible = !time;
        // For time invoices the caption spans from the item column to 4 short of the price column:
        // 58 to 358, width 300 instead of 218.
        description.rect = time ? QRectF(ItemLeft, 192, PriceLeft - ItemLeft - 4, Line)
                                : QRectF(DescriptionLeft, 192, DescriptionWidth, Line);
        return true;
    };
}

void TrptARInvoice::addInvoiceGroups()
{
    // Each invoice after the first starts a page of its own.
    reports::ReportBand& invoice = addGroup(QStringLiteral("ARInvoiceID"), 0, 110);
    invoice.beforePrint = [this](reports::ReportBand&) {
        // Post-increment: the first invoice of a print sees 0 and stays on the current page, and
        // every later one calls newPage first.
        if (m_invoicesStarted++ > 0)
            newPage();
        return true;
    };
    // The invoice group's footer holds the totals, currency, terms and customer message built by
    // addFooter.
    addFooter(*invoice.footer);

    // The job's name above its first task line; more space above every job but the first.
    reports::ReportBand& job = addGroup(QStringLiteral("JobKey"), Line, 0);
    reports::ReportElement& name =
        job.addDataText(QRectF(ItemLeft, 0, PriceLeft - ItemLeft, Line), QStringLiteral("JobName"));
    name.font = bold();
    job.beforePrint = [this, &name](reports::ReportBand& band) {
        const reports::ReportValue& jobName = band.value(QStringLiteral("JobName"));
        // Rows with no job name or a non-text one return false here, so no name line is laid out
        // for lines without a job.
        if (!std::holds_alternative<QString>(jobName) || std::get<QString>(jobName).isEmpty())
            return false;
        const qint64 current = invoiceOf(band);
        // m_firstJobInvoice keeps the invoice of the last job band, so only a change of invoice
        // counts as its first job: first job height 12 with the name at 0, later ones 12 + 6 = 18
        // with the name moved down to 6.
        const bool first = current != m_firstJobInvoice;
        m_firstJobInvoice = current;
        const qreal space = first ? 0 : 6;
        band.height = Line + space;
        name.rect.moveTop(space);
        return true;
    };
}

void TrptARInvoice::addLines()
{
    reports::ReportBand& detail = addBand(reports::BandKind::Detail, Line);
    // Quantity uses the Hours mask; addInvoice wraps each quantity in reports::Hours to match it.
    detail.addDataText(QRectF(QuantityLeft, 0, QuantityWidth, Line), QStringLiteral("Quantity"),
                       DisplayMask::Hours, Qt::AlignRight);
    reports::ReportElement& item =
        detail.addDataText(QRectF(ItemLeft, 0, ItemWidth, Line), QStringLiteral("ItemNo"));
    reports::ReportElement& description = detail.addDataText(
        QRectF(DescriptionLeft, 0, DescriptionWidth, Line), QStringLiteral("ItemDescription"));
    detail.addDataText(QRectF(PriceLeft, 0, PriceWidth, Line), QStringLiteral("UnitPrice"),
                       DisplayMask::Money, Qt::AlignRight);
    detail.addDataText(QRectF(TaxLeft + 6, 0, TaxWidth - 6, Line), QStringLiteral("TaxCodes"));
    detail.addDataText(QRectF(ExtensionLeft, 0, ExtensionWidth, Line), QStringLiteral("ExtAmount"),
                       DisplayMask::Money, Qt::AlignRight);
    // Same switch as the header's caption row but at top 0: item hidden and description widened to
    // 300 from the item column, so lines stay under their captions.
    detail.beforePrint = [&item, &description](reports::ReportBand& band) {
        const bool time = isTimeInvoice(band);
        item.visible = !time;
        description.rect = time ? QRectF(ItemLeft, 0, PriceLeft - ItemLeft - 4, Line)
                                : QRectF(DescriptionLeft, 0, DescriptionWidth, Line);
        return true;
    };
}

void TrptARInvoice::addFooter(reports::ReportBand& footer)
{
    // Captions run from 250 to 8 short of the extension column: 462 - 250 - 8 = 204 wide.
    constexpr qreal CaptionLeft = 250, CaptionWidth = ExtensionLeft - CaptionLeft - 8;
    footer.addShape(QRectF(ExtensionLeft, 4, ExtensionWidth, 0.5));
    // Rows at 8, 20 and 32 hold the subtotal and the two taxes, then a rule at 45, the total at
    // 48, the currency at 60, terms at 80 and the message at 94.
    footer.addLabel(QRectF(CaptionLeft, 8, CaptionWidth, Line), QStringLiteral("Subtotal"),
                    Qt::AlignRight);
    footer.addDataText(QRectF(ExtensionLeft, 8, ExtensionWidth, Line), QStringLiteral("Subtotal"),
                       DisplayMask::Money, Qt::AlignRight);
    footer.addDataText(QRectF(CaptionLeft, 8 + Line, CaptionWidth, Line),
                       QStringLiteral("Tax1DescriptionRate"), DisplayMask::None, Qt::AlignRight);
    reports::ReportElement& tax1 =
        footer.addDataText(QRectF(ExtensionLeft, 8 + Line, ExtensionWidth, Line),
                           QStringLiteral("Tax1Amount"), DisplayMask::Money, Qt::AlignRight);
    footer.addDataText(QRectF(CaptionLeft, 8 + 2 * Line, CaptionWidth, Line),
                       QStringLiteral("Tax2DescriptionRate"), DisplayMask::None, Qt::AlignRight);
    reports::ReportElement& tax2 =
        footer.addDataText(QRectF(ExtensionLeft, 8 + 2 * Line, ExtensionWidth, Line),
                           QStringLiteral("Tax2Amount"), DisplayMask::Money, Qt::AlignRight);
    footer.addShape(QRectF(ExtensionLeft, 9 + 3 * Line, ExtensionWidth, 0.5));
    footer
        .addLabel(QRectF(CaptionLeft, 12 + 3 * Line, CaptionWidth, Line),
                  QStringLiteral("Invoice Total"), Qt::AlignRight)
        .font = bold();
    // The total's box reaches 30 left into the caption gap, leaving more room for the larger bold
    // amount.
    footer
        .addDataText(QRectF(ExtensionLeft - 30, 12 + 3 * Line, ExtensionWidth + 30, Line),
                     QStringLiteral("InvoiceAmount"), DisplayMask::Money, Qt::AlignRight)
        .font = bold();
    // Under the total, as wide as the captions and amounts together: "Canadian Dollar" whole.
    footer.addDataText(QRectF(CaptionLeft, 12 + 4 * Line, Right - CaptionLeft, Line),
                       QStringLiteral("CurrencyName"), DisplayMask::None, Qt::AlignRight);
    footer.addDataText(QRectF(0, 20 + 5 * Line, Right, Line), QStringLiteral("Terms"));
    // The message is the one element set to stretch and sits last, with nothing placed below it.
    footer.addDataText(QRectF(0, 22 + 6 * Line, Right, Line), QStringLiteral("CustomerMessage"))
        .stretch = true;
    // A tax of 0.00 leaves its amount blank beside its description.
    footer.beforePrint = [&tax1, &tax2](reports::ReportBand& band) {
        // Both flags are set again for each footer, so a zero tax on one invoice does not hide the
        // next invoice's amount.
        tax1.visible = !isZero(band.value(QStringLiteral("Tax1Amount")));
        tax2.visible = !isZero(band.value(QStringLiteral("Tax2Amount")));
        return true;
    };
}

void TrptARInvoice::addInvoice(const InvoiceToPrint& invoice)
{
    // An absent amount becomes an empty ReportValue, which isZero and the masks see as no Money,
    // not as 0.00.
    const auto optionalMoney = [](const std::optional<core::Money>& money) {
        return money ? reports::ReportValue(*money) : reports::ReportValue();
    };
    // An invoice without lines adds no row at all.
    for (const PrintedInvoiceLine& line : invoice.lines) {
        // JobKey is the job ID as text and empty without a job, the quantity is wrapped in Hours
        // or left empty, and TimeInvoice is stored as 1 or 0 for isTimeInvoice.
        reports::DataSet::Row row = {
            invoice.arInvoiceID,
            invoice.invoiceNo,
            invoice.invoiceDate,
            invoice.originalInvNo,
            invoice.purchaseOrderNo,
            invoice.description,
            invoice.customerNo,
            invoice.customerName,
            invoice.soldTo[0],
            invoice.soldTo[1],
            invoice.soldTo[2],
            invoice.soldTo[3],
            invoice.shipToName,
            invoice.shipTo[0],
            invoice.shipTo[1],
            invoice.shipTo[2],
            invoice.shipTo[3],
            invoice.currencyName,
            invoice.subtotal,
            invoice.tax1DescriptionRate,
            invoice.tax1Amount,
            invoice.tax2DescriptionRate,
            invoice.tax2Amount,
            invoice.invoiceAmount,
            invoice.terms,
            invoice.customerMessage,
            line.jobID ? QString::number(*line.jobID) : QString(),
            line.jobName,
            line.quantity ? reports::ReportValue(reports::Hours{*line.quantity})
                          : reports::ReportValue(),
            line.itemNo,
            line.description,
            optionalMoney(line.unitPrice),
            line.taxCodes,
            line.extAmount,
            qint64{invoice.timeInvoice ? 1 : 0},
            invoice.title,
        };
        data().appendRow(std::move(row));
    }
}

std::unique_ptr<TrptARInvoice> buildARInvoiceReport(const std::vector<InvoiceToPrint>& invoices,
                                                    const company::Company& company,
                                                    const reports::PageSetup& pageSetup,
                                                    const QLocale& locale)
{
    // Invoices are added in the order given, each one's lines in their own order.
    auto report = std::make_unique<TrptARInvoice>(pageSetup, company);
    report->locale = locale;
    for (const InvoiceToPrint& invoice : invoices)
        report->addInvoice(invoice);
    return report;
}

// Builds the report and returns exportPdf's result, passing error on unchanged.
bool writeARInvoicesPdf(const QString& path, const std::vector<InvoiceToPrint>& invoices,
                        const company::Company& company, const reports::PageSetup& pageSetup,
                        const QLocale& locale, QString* error)
{
    std::unique_ptr<TrptARInvoice> report =
        buildARInvoiceReport(invoices, company, pageSetup, locale);
    return reports::exportPdf(*report, path, error);
}

} // namespace ar
