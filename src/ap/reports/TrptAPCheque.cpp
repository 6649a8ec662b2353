/*
 * Paints AP cheques onto pre-printed Letter forms at fixed millimetre places. FormPainter turns
 * millimetres into device dots. paintChequePages walks the pages in order, painting either a
 * cheque face or a void face and then that page's slice of stub lines. `continued` carries the
 * number of the last real face to the voided pages after it. writeChequesPdf runs the same
 * painting into a PDF through AsideFile and puts the file in place only after painting has
 * finished.
 */
#include "TrptAPCheque.h"

#include "AsideFile.h"
#include "DisplayFormats.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace ap {

namespace {

// Where the pre-printed forms expect each text, in millimetres from the printable area's top
// left corner.
constexpr double LineHeight = 4.5;
// Stub lines start this far down, below the face.
constexpr double FaceHeight = 97.1;

// A millimetre position measured from the printable area's top left.
struct Place {
    double left;
    double top;
};
constexpr Place NumberAt{179.9, 13.2};
constexpr Place AmountLineAt{27.5, 31.0};
constexpr Place DateAt{132.3, 42.3};
constexpr Place AmountAt{164.0, 42.3};
constexpr Place PayeeAt{15.9, 47.4};
// The void texts start a little left or right of where payee and amount line go on a real face.
constexpr Place VoidPayeeAt{18.0, 47.4};
constexpr Place VoidAmountLineAt{16.9, 31.0};
constexpr double StubInvoiceLeft = 7.9;
constexpr double StubDateLeft = 31.8;
constexpr double StubPaymentLeft = 50.3;
// Payments of different widths line up on their decimals at the right of this width.
constexpr double StubPaymentWidth = 28.0;

// Each text goes in a box one line tall with its top at the place, centred vertically. The place
// is scaled by dots per millimetre.
class FormPainter {
public:
    FormPainter(QPainter& painter, double dotsPerMm)
        : m_painter(painter)
        , m_dotsPerMm(dotsPerMm)
    {}

    void text(Place at, const QString& text)
    {
        // The box is 120 mm wide, and TextDontClip lets longer text run past it. At 600 dpi the
        // scale is 600/25.4 ≈ 23.62 dots per mm, so NumberAt's 179.9 mm left becomes about 4249
        // dots.
        const QRectF box(at.left * m_dotsPerMm, at.top * m_dotsPerMm, 120 * m_dotsPerMm,
                         LineHeight * m_dotsPerMm);
        m_painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    }

    // The text ends at the box's right edge. For a stub payment that edge is 50.3 + 28.0 = 78.3
    // mm.
    void rightAligned(Place at, double width, const QString& text)
    {
        const QRectF box(at.left * m_dotsPerMm, at.top * m_dotsPerMm, width * m_dotsPerMm,
                         LineHeight * m_dotsPerMm);
        m_painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, text);
    }

private:
    QPainter& m_painter;
    double m_dotsPerMm;
};

// The same display amount goes on the amount line, between four asterisks and the currency name,
// and in the amount box.
void paintFace(FormPainter& form, const ChequeToPrint& cheque, qint64 number, const QLocale& locale)
{
    const QString amount = cheque.amount.toDisplayText(locale);
    form.text(NumberAt, QString::number(number));
    form.text(AmountLineAt, u"****" + amount + u' ' + cheque.currencyName);
    form.text(DateAt, core::formatDate(cheque.chequeDate, locale));
    form.text(AmountAt, amount);
    form.text(PayeeAt, cheque.vendorName);
    // Without a second address line the lines below move up into its place.
    QStringList address = {cheque.addressLine1};
    if (!cheque.addressLine2.isEmpty())
        address << cheque.addressLine2;
    address << cheque.cityStateZip << cheque.country;
    double top = PayeeAt.top + LineHeight;
    for (const QString& line : address) {
        form.text(Place{PayeeAt.left, top}, line);
        top += LineHeight;
    }
}

// The form's own number is used up; the face names the cheque it continues.
void paintVoidFace(FormPainter& form, qint64 continuedNumber)
{
    form.text(NumberAt, QString::number(continuedNumber));
    form.text(VoidAmountLineAt, QStringLiteral("***** VOID *****"));
    form.text(DateAt, QStringLiteral("*** VOID ***"));
    form.text(AmountAt, QStringLiteral("***** VOID *****"));
    form.text(VoidPayeeAt, QStringLiteral("********** VOID **********"));
}

// Prints stub entries firstStubLine up to firstStubLine + stubLines - 1, so the page's range must
// lie inside cheque.stub. With first 10 and 5 lines, entries 10 to 14 go at 97.1, 101.6, 106.1,
// 110.6 and 115.1 mm.
void paintStub(FormPainter& form, const ChequeToPrint& cheque, const ChequePage& page,
               const QLocale& locale)
{
    double top = FaceHeight;
    for (int at = page.firstStubLine; at < page.firstStubLine + page.stubLines; ++at) {
        const ChequeStubLine& line = cheque.stub[static_cast<size_t>(at)];
        form.text(Place{StubInvoiceLeft, top}, line.invoiceNo);
        form.text(Place{StubDateLeft, top}, core::formatDate(line.invoiceDate, locale));
        form.rightAligned(Place{StubPaymentLeft, top}, StubPaymentWidth,
                          line.payment.toDisplayText(locale));
        top += LineHeight;
    }
}

} // namespace

// Every place in this file is measured from the printable area, so these margins (in mm: left
// 3.05, top 12.7, right 3.05, bottom 15.24) decide where the text lands on the form.
void setChequeForm(QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(3.05, 12.7, 3.05, 15.24), QPageLayout::Millimeter));
}

// Returns false without painting when the painter cannot begin on the device, or when a new page
// cannot be started.
bool paintChequePages(QPagedPaintDevice& device, const std::vector<ChequeToPrint>& cheques,
                      const std::vector<ChequePage>& pages, const QLocale& locale)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    painter.setFont(font);
    // Only the horizontal dpi is used, for both directions.
    FormPainter form(painter, device.logicalDpiX() / 25.4);
    bool first = true;
    // A voided page that comes before any face would print 0.
    qint64 continued = 0; // the number of the cheque a voided face continues
    for (const ChequePage& page : pages) {
        // A new page is started between pages, never before the first.
        if (!first && !device.newPage())
            return false;
        first = false;
        // page.cheque indexes cheques, and a voided page still prints the stub of that cheque.
        const ChequeToPrint& cheque = cheques[static_cast<size_t>(page.cheque)];
        if (page.voided) {
            paintVoidFace(form, continued);
        } else {
            continued = page.number;
            paintFace(form, cheque, page.number, locale);
        }
        paintStub(form, cheque, page, locale);
    }
    // Ending the painter can also fail, and that result is what comes back.
    return painter.end();
}

bool writeChequesPdf(const QString& path, const std::vector<ChequeToPrint>& cheques,
                     const std::vector<ChequePage>& pages, const QLocale& locale, QString* error)
{
    // Puts the text in error when given and returns false, so each failure is a single return.
    const auto failed = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    core::AsideFile file(path);
    if (!file.open())
        return failed(file.errorText());
    {
        QPdfWriter writer(&file.device());
        writer.setTitle(QStringLiteral("AP Cheque"));
        writer.setCreator(QStringLiteral("Tamsel Professional"));
        // 600 dpi, which gives FormPainter about 23.62 dots per mm.
        writer.setResolution(600);
        setChequeForm(writer);
        if (!paintChequePages(writer, cheques, pages, locale))
            return failed(QStringLiteral("Unable to write '%1'.").arg(file.path()));
    }
    if (!file.commit())
        return failed(file.errorText());
    return true;
}

} // namespace ap
