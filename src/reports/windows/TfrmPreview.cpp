/*
 * Shows one report in a window while it is laid out page by page. A zero-interval timer runs short
 * slices of the ReportRun between events, and each new page in the shared PageStore reaches
 * onPageAdded, which updates the page label and, for the first page, the view. Toolbar buttons
 * move between pages, and a spin box drives the zoom, with setZoom keeping box and view in step.
 * Print, PDF and CSV each open a non-blocking dialog whose acceptance calls printWith, savePdfTo
 * or saveCsvTo. Printing and PDF first call completeLayout, which stops the timer and lays out the
 * rest at once.
 */
#include "TfrmPreview.h"

#include "BusyCursor.h"
#include "CsvExport.h"
#include "Messages.h"
#include "PagePrinting.h"
#include "PdfExport.h"
#include "PreviewPageView.h"
#include "PrinterTarget.h"
#include "Report.h"
#include "ReportMessages.h"
#include "ReportRun.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// Long enough to lay out a page or more at a time, short enough to keep the window responsive.
constexpr std::chrono::milliseconds kLayoutSlice(15);

// The size the window never opens below, and what a window's frame takes beyond its contents.
constexpr int kMinimumWidth = 640, kMinimumHeight = 480, kWindowFrame = 16;

// Builds a flat (auto-raised), text-only tool button owned by parent and carrying the given object
// name.
QToolButton* toolButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// m_run is built from *m_report and m_store in the initialiser list, so it relies on the header
// declaring m_report and m_store before m_run. The print-target factory and layout slice set here
// are defaults that the public setters replace.
TfrmPreview::TfrmPreview(std::unique_ptr<Report> report, ui::Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_report(std::move(report))
    , m_run(std::make_unique<ReportRun>(*m_report, m_store))
    , m_messages(messages)
    , m_targetFactory([](QPrinter& printer) { return std::make_unique<PrinterTarget>(printer); })
    , m_layoutSlice([](ReportRun& run) { return run.runFor(kLayoutSlice); })
    , m_saveFolder(QDir::homePath())
{
    // The window deletes itself when closed, so a pointer returned by preview() must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(messages::PreviewCaption);
    // Order matters: fitWindowToPage reads m_view, m_scroll, m_strip and the zoom box's range, all
    // made by buildWindow, and centreOnScreen needs the size that fitWindowToPage sets.
    buildWindow();
    fitWindowToPage();
    centreOnScreen();

    connect(&m_store, &PageStore::pageAdded, this, &TfrmPreview::onPageAdded);
    // A zero interval fires whenever the event loop has nothing else to do, so layout runs one
    // slice per idle pass; only showPreview starts the timer.
    m_layoutTimer.setInterval(0);
    connect(&m_layoutTimer, &QTimer::timeout, this, &TfrmPreview::layoutSlice);
}

// Defined here, where the types held through unique_ptr are complete, as their deleters require.
TfrmPreview::~TfrmPreview() = default;

// Returns without waiting; from here on the window owns the report and frees itself on close.
TfrmPreview* TfrmPreview::preview(std::unique_ptr<Report> report, ui::Messages& messages)
{
    auto* window = new TfrmPreview(std::move(report), messages);
    window->showPreview();
    return window;
}

void TfrmPreview::buildWindow()
{
    auto* strip = new QWidget(this);
    m_strip = strip;
    strip->setObjectName(QStringLiteral("pnlTools"));
    auto* tools = new QHBoxLayout(strip);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    m_first = toolButton(QStringLiteral("First Page"), QStringLiteral("btnFirstPage"), strip);
    m_previous =
        toolButton(QStringLiteral("Previous Page"), QStringLiteral("btnPreviousPage"), strip);
    m_panel = new QLabel(strip);
    m_panel->setObjectName(QStringLiteral("pnlPage"));
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Sunken);
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setMinimumWidth(90);
    m_next = toolButton(QStringLiteral("Next Page"), QStringLiteral("btnNextPage"), strip);
    m_last = toolButton(QStringLiteral("Last Page"), QStringLiteral("btnLastPage"), strip);
    auto* zoomLabel = new QLabel(QStringLiteral("Zoom"), strip);
    zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    m_zoom = new QSpinBox(strip);
    m_zoom->setObjectName(QStringLiteral("spnZoom"));
    // Zoom runs from 20 to 200% in steps of 10; fitWindowToPage steps the opening zoom down by
    // this same step and stops at this minimum.
    m_zoom->setRange(20, 200);
    m_zoom->setSingleStep(10);
    m_zoom->setValue(100);
    m_zoom->setSuffix(QStringLiteral("%"));
    zoomLabel->setBuddy(m_zoom);
    m_print = toolButton(QStringLiteral("Print"), QStringLiteral("btnPrint"), strip);
    m_savePdf = toolButton(QStringLiteral("Save as PDF..."), QStringLiteral("btnSavePdf"), strip);
    m_saveCsv = toolButton(QStringLiteral("Save as CSV..."), QStringLiteral("btnSaveCsv"), strip);
    // A report without columns for a file (a printed document) has no rows to save.
    m_saveCsv->setEnabled(!m_report->csvColumns().empty());
    for (QWidget* widget : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous),
                            static_cast<QWidget*>(m_panel), static_cast<QWidget*>(m_next),
                            static_cast<QWidget*>(m_last), static_cast<QWidget*>(zoomLabel),
                            static_cast<QWidget*>(m_zoom), static_cast<QWidget*>(m_print),
                            static_cast<QWidget*>(m_savePdf), static_cast<QWidget*>(m_saveCsv)})
        tools->addWidget(widget);
    tools->addStretch();

    // Created without a parent because the scroll area takes ownership of it through setWidget.
    m_view = new PreviewPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPreview"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, &TfrmPreview::firstPage);
    connect(m_previous, &QToolButton::clicked, this, &TfrmPreview::previousPage);
    connect(m_next, &QToolButton::clicked, this, &TfrmPreview::nextPage);
    connect(m_last, &QToolButton::clicked, this, &TfrmPreview::lastPage);
    // valueChanged goes to setZoom, which is what finally applies the zoom to the view.
    connect(m_zoom, &QSpinBox::valueChanged, this, &TfrmPreview::setZoom);
    connect(m_print, &QToolButton::clicked, this, &TfrmPreview::print);
    connect(m_savePdf, &QToolButton::clicked, this, &TfrmPreview::savePdf);
    connect(m_saveCsv, &QToolButton::clicked, this, &TfrmPreview::saveCsv);
    // Shows "Page 0 of 0" until the first page is laid out.
    refreshPanel();
}

void TfrmPreview::fitWindowToPage()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A fixed rectangle is used when there is no primary screen.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSizeF page = m_report->pageSetup().sizePoints();
    // Points are 1/72 inch, so logical DPI / 72 converts a page's size in points to screen pixels.
    const qreal pixelsPerPoint = m_view->logicalDpiX() / 72.0;
    const auto pixels = [&](qreal points, int zoom) {
        return qRound(points * zoom / 100.0 * pixelsPerPoint);
    };
    // The page, its scroll area's frame and a vertical scroll bar beside it.
    const int besidePage =
        2 * m_scroll->frameWidth() +
        m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll) + 2;
    const int widest = available.width() - kWindowFrame;
    m_openingZoom = 100;
    // Example: a page 600 points wide at 96 DPI is 800 pixels at 100%. With 20 pixels beside it
    // and 700 available, 820 and then 740 are too wide, so the zoom falls to 80 (660 pixels). The
    // loop never goes below the box's minimum, even if the page is still too wide.
    while (m_openingZoom > m_zoom->minimum() &&
           pixels(page.width(), m_openingZoom) + besidePage > widest)
        m_openingZoom -= m_zoom->singleStep();
    // Width is at least kMinimumWidth. Height is the page plus the tool strip, capped at nine
    // tenths of the screen's height but never below kMinimumHeight.
    const int width = std::max(kMinimumWidth, pixels(page.width(), m_openingZoom) + besidePage);
    const int pageHeight =
        pixels(page.height(), m_openingZoom) + besidePage + m_strip->sizeHint().height();
    const int height = std::max(kMinimumHeight, std::min(pageHeight, available.height() * 9 / 10));
    // Finally the width is held to the screen's usable width, though never below kMinimumWidth.
    resize(std::min(width, std::max(kMinimumWidth, widest)), height);
}

void TfrmPreview::centreOnScreen()
{
    // Centres the whole frame in the screen's available area; without a primary screen the window
    // stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmPreview::showPreview()
{
    // When the opening zoom differs from 100, this emits valueChanged, which reaches setZoom and
    // the view.
    m_zoom->setValue(m_openingZoom);
    // Shows page 1 if layout has already produced it, otherwise 0: an empty view until onPageAdded
    // shows page 1.
    showPage(m_store.pageCount() > 0 ? 1 : 0);
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    // Layout starts only once the window is shown, and not at all if the run has already finished.
    if (!m_run->isFinished())
        m_layoutTimer.start();
}

void TfrmPreview::layoutSlice()
{
    // The slice returns true once the run is done; stopping the timer then ends further slices.
    if (m_layoutSlice(*m_run))
        m_layoutTimer.stop();
    refreshPanel();
}

void TfrmPreview::completeLayout()
{
    // Stopping the timer first means no slice fires after the run has been finished here.
    m_layoutTimer.stop();
    if (!m_run->isFinished()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_run->runToEnd();
        QApplication::restoreOverrideCursor();
    }
    refreshPanel();
}

void TfrmPreview::onPageAdded(int pageNumber)
{
    // Only the first page changes what is shown: the view gets the current zoom and page 1. Later
    // pages only raise the count in the panel, leaving the reader on their page.
    if (pageNumber == 1) {
        m_view->setZoom(m_zoom->value());
        showPage(1);
    }
    refreshPanel();
}

void TfrmPreview::showPage(int pageNumber)
{
    if (pageNumber != m_currentPage)
        m_scroll->verticalScrollBar()->setValue(0); // a new page is read from its top
    m_currentPage = pageNumber;
    // A page number of 0 passes a null page to the view, which clears it.
    m_view->setPage(pageNumber > 0 ? &m_store.page(pageNumber) : nullptr, m_store.pageSize());
    refreshPanel();
    if (pageNumber > 0)
        emit pageShown(pageNumber);
}

void TfrmPreview::refreshPanel()
{
    // m_currentPage is 0 while no page exists, which gives "Page 0 of 0".
    m_panel->setText(QStringLiteral("Page %1 of %2").arg(m_currentPage).arg(m_store.pageCount()));
}

void TfrmPreview::firstPage()
{
    if (m_store.pageCount() > 0)
        showPage(1);
}

void TfrmPreview::previousPage()
{
    // Stops at page 1; with no pages m_currentPage is 0, so nothing happens.
    if (m_currentPage > 1)
        showPage(m_currentPage - 1);
}

void TfrmPreview::nextPage()
{
    // Stops at the last page laid out so far, which can grow while layout continues.
    if (m_currentPage < m_store.pageCount())
        showPage(m_currentPage + 1);
}

void TfrmPreview::lastPage()
{
    if (m_store.pageCount() > 0)
        showPage(m_store.pageCount());
}

void TfrmPreview::setZoom(int percent)
{
    // A direct call with a new value updates the box, whose signal then re-enters with matching
    // values, so the view is set once. The box clamps to 20 to 200%, so an out-of-range request
    // ends at the clamped zoom, or changes nothing if the box already holds that value.
    if (m_zoom->value() != percent)
        m_zoom->setValue(percent); // comes back here through valueChanged
    else
        m_view->setZoom(percent);
}

void TfrmPreview::presetPrinter(QPrinter& printer, int pageCount)
{
    printer.setPrintRange(QPrinter::AllPages);
    // max(1, pageCount) keeps the range valid for an empty report: 0 pages gives From 1 To 1.
    printer.setFromTo(1, std::max(1, pageCount));
    printer.setCopyCount(1);
    // Collation only matters with two or more pages.
    printer.setCollateCopies(pageCount >= 2);
}

void TfrmPreview::presetDialog(QPrintDialog& dialog, int pageCount)
{
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    // Uses the same floor of 1 as presetPrinter, so the dialog's upper bound is never below its
    // lower one.
    dialog.setMinMax(1, std::max(1, pageCount));
}

void TfrmPreview::print()
{
    // Every page must exist before the dialog opens, so its page bounds match the real count.
    completeLayout();
    // The printer is kept between prints, so the dialog reopens on the printer chosen last;
    // presetPrinter still resets range and copies each time.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    presetPrinter(*m_printer, m_store.pageCount());
    // The dialog deletes itself on close; m_printer, not the dialog, owns the printer it edits.
    auto* dialog = new QPrintDialog(m_printer.get(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    presetDialog(*dialog, m_store.pageCount());
    // open(), not exec(): the dialog is modal to this window without a nested event loop.
    connect(dialog, &QDialog::accepted, this, [this] { printWith(*m_printer); });
    dialog->open();
}

void TfrmPreview::printWith(QPrinter& printer)
{
    // printWith can be called directly, so it lays out the rest itself; after print() it finds the
    // run already finished.
    completeLayout();
    PrinterSettings& settings = m_store.settings();
    settings.printerName = printer.printerName();
    // A From/To choice is stored as those pages; any other range stores 0 for both.
    if (printer.printRange() == QPrinter::PageRange) {
        settings.firstPage = printer.fromPage();
        settings.lastPage = printer.toPage();
    } else {
        settings.firstPage = 0;
        settings.lastPage = 0;
    }
    // A copy count below 1 is stored as 1.
    settings.copies = std::max(1, printer.copyCount());
    settings.collate = printer.collateCopies();
    settings.duplex = printer.duplex() != QPrinter::DuplexNone;

    std::unique_ptr<PrintTarget> target = m_targetFactory(printer);
    // The progress callback repaints and processes events, during which the window may be
    // destroyed. The QPointer then becomes null, and both the callback and the error message check
    // it before touching this.
    QPointer<TfrmPreview> alive(this);
    const bool printed = printPageStore(m_store, *target, [&] {
        if (!alive)
            return;
        repaint();
        QCoreApplication::processEvents();
    });
    // A failure shows the target's own error text, or the generic message when it has none.
    if (!printed && alive)
        m_messages.error(
            target->errorText().isEmpty() ? messages::PrintFailed : target->errorText(), this);
}

QString TfrmPreview::proposedFileName(const QString& title, const QString& suffix)
{
    QString name;
    // Example: "Aged Debtors (Summary)" is lowered and split into "aged", "debtors" and
    // "(summary)". Only letters, digits, '-' and '_' are kept, which gives "aged-debtors-summary".
    // Words left empty are dropped, so no hyphens are doubled.
    for (const QString& word : title.toLower().split(u' ', Qt::SkipEmptyParts)) {
        QString kept;
        for (const QChar c : word) {
            if (c.isLetterOrNumber() || c == u'-' || c == u'_')
                kept += c;
        }
        if (kept.isEmpty())
            continue;
        if (!name.isEmpty())
            name += u'-';
        name += kept;
    }
    // A title with nothing usable, such as a blank or all-punctuation one, gives "report." plus
    // the suffix.
    return (name.isEmpty() ? QStringLiteral("report") : name) + u'.' + suffix;
}

void TfrmPreview::chooseFile(const QString& caption, const QString& suffix, const QString& filter,
                             bool (TfrmPreview::*save)(const QString&))
{
    // Proposes the report's file name in the last folder saved to, which is the home folder at
    // first.
    auto* dialog = new QFileDialog(
        this, caption, QDir(m_saveFolder).filePath(proposedFileName(m_report->title(), suffix)),
        filter);
    dialog->setObjectName(QStringLiteral("dlgSaveReport"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(suffix);
    // The chosen file's folder becomes the next proposal's folder before writing, even if the
    // write then fails. The bool that save returns is ignored here, because savePdfTo and
    // saveCsvTo show their own errors.
    connect(dialog, &QFileDialog::fileSelected, this, [this, save](const QString& path) {
        m_saveFolder = QFileInfo(path).absolutePath();
        (this->*save)(path);
    });
    // open(), not exec(): modal to this window without a nested event loop, as Print is.
    dialog->open();
}

void TfrmPreview::savePdf()
{
    chooseFile(messages::SaveAsPdfCaption, QStringLiteral("pdf"), messages::PdfFilesFilter,
               &TfrmPreview::savePdfTo);
}

void TfrmPreview::saveCsv()
{
    // Repeats the disabled-button check for calls that do not come through the button.
    if (m_report->csvColumns().empty())
        return;
    chooseFile(messages::SaveAsCsvCaption, QStringLiteral("csv"), messages::CsvFilesFilter,
               &TfrmPreview::saveCsvTo);
}

bool TfrmPreview::savePdfTo(const QString& path)
{
    // The PDF is written from the page store, so every page must be laid out first.
    completeLayout();
    QString error;
    bool written = false;
    {
        // The busy cursor's scope ends before any error is shown.
        ui::BusyCursor busy;
        written = exportPdf(m_store, path, &error);
    }
    if (!written)
        m_messages.error(error, this);
    return written;
}

bool TfrmPreview::saveCsvTo(const QString& path)
{
    // No completeLayout here: writeCsv reads the report itself, not the page store.
    QString error;
    bool written = false;
    {
        ui::BusyCursor busy;
        // The same rows and the same writer as tamsel-cli report ... --out FILE.csv.
        written = writeCsv(*m_report, path, &error);
    }
    if (!written)
        m_messages.error(error, this);
    return written;
}

} // namespace reports
