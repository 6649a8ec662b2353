#pragma once

// The preview window: pages of one report as they are laid out, page navigation, zoom, Print, and
// saving the report as PDF (the pages shown) or CSV (its rows, as tamsel-cli writes them).
// Not modal; it owns its report and page store and deletes itself when closed.

#include "BusyCursor.h"
#include "PageStore.h"
#include "PrintTarget.h"
#include "ReportPrinting.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPrintDialog;
class QToolButton;
class QScrollArea;
class QSpinBox;

namespace ui {
class Messages;
}

namespace reports {

class PreviewPageView;
class Report;
class ReportRun;

class TfrmPreview : public QWidget {
    Q_OBJECT
public:
    using TargetFactory = std::function<std::unique_ptr<PrintTarget>(QPrinter&)>;
    // One turn of the layout between events: lays out some of the run, true once it is done.
    using LayoutSlice = std::function<bool(ReportRun&)>;

    // messages must outlive the window.
    TfrmPreview(std::unique_ptr<Report> report, ui::Messages& messages, QWidget* parent = nullptr);
    ~TfrmPreview() override;

    // Creates a preview of `report`, shows it and returns at once.
    static TfrmPreview* preview(std::unique_ptr<Report> report, ui::Messages& messages);
    // A list window's report: `options` given the page set-up of `printerIsA4` (portrait) and
    // the locale, laid out by `build` under a busy cursor, then previewed.
    template <typename Options, typename Build>
    static TfrmPreview* previewList(Options options, bool printerIsA4, const QLocale& locale,
                                    ui::Messages& messages, Build build)
    {
        options.pageSetup = pageSetupFor(printerIsA4, QPageLayout::Portrait);
        options.locale = locale;
        std::unique_ptr<Report> report;
        {
            ui::BusyCursor busy;
            report = build(options);
        }
        return preview(std::move(report), messages);
    }

    // The opening zoom, page 1, restored when minimised, in front; starts the layout.
    void showPreview();
    // 100, or less when a page that wide would not fit across the screen: the window opens as
    // wide as a page at this zoom, so no figure at a page's right edge is cut off.
    int openingZoom() const { return m_openingZoom; }

    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_store.pageCount(); }
    bool isLayoutComplete() const { return m_store.isComplete(); }
    const PageStore& pageStore() const { return m_store; }
    Report& report() { return *m_report; }
    // Lays out the rest of the report at once (Print needs every page).
    void completeLayout();

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void setZoom(int percent);

    // Print: the printer dialog, preset, opened without blocking.
    void print();
    // Preset of the dialog's printer: every page, one copy, collated when two or more.
    static void presetPrinter(QPrinter& printer, int pageCount);
    static void presetDialog(QPrintDialog& dialog, int pageCount);
    // What OK in the printer dialog does: the printer and its From/To pages become the page
    // store's settings, then the range prints once per copy.
    void printWith(QPrinter& printer);
    // Tests print into a recorder rather than a printer.
    void setPrintTargetFactory(TargetFactory factory) { m_targetFactory = std::move(factory); }
    // Save as PDF... and Save as CSV...: a file dialog, opened without blocking, proposing the
    // report's name; the file chosen is written by savePdfTo or saveCsvTo.
    void savePdf();
    void saveCsv();
    // Every page as the preview shows it; the rows as `tamsel-cli report ... --out FILE.csv`
    // writes them. Written aside and renamed into place; a failure is shown, and false.
    bool savePdfTo(const QString& path);
    bool saveCsvTo(const QString& path);
    // "Trial Balance" gives "trial-balance.pdf": the name tamsel-cli knows the report by.
    static QString proposedFileName(const QString& title, const QString& suffix);

    // By default a slice lays out for a few milliseconds; tests give it a count of rows instead,
    // so what shows between slices does not depend on the machine's speed.
    void setLayoutSlice(LayoutSlice slice) { m_layoutSlice = std::move(slice); }

signals:
    void pageShown(int pageNumber);

private:
    void buildWindow();
    void centreOnScreen();
    void layoutSlice();
    void onPageAdded(int pageNumber);
    void showPage(int pageNumber);
    void refreshPanel();
    void fitWindowToPage();
    void chooseFile(const QString& caption, const QString& suffix, const QString& filter,
                    bool (TfrmPreview::*save)(const QString&));

    std::unique_ptr<Report> m_report;
    PageStore m_store;
    std::unique_ptr<ReportRun> m_run;
    ui::Messages& m_messages;
    QTimer m_layoutTimer;
    TargetFactory m_targetFactory;
    LayoutSlice m_layoutSlice;
    std::unique_ptr<QPrinter> m_printer;
    int m_currentPage = 0;
    int m_openingZoom = 100;
    QString m_saveFolder;

    QWidget* m_strip = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QLabel* m_panel = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QSpinBox* m_zoom = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_savePdf = nullptr;
    QToolButton* m_saveCsv = nullptr;
    QScrollArea* m_scroll = nullptr;
    PreviewPageView* m_view = nullptr;
};

} // namespace reports
