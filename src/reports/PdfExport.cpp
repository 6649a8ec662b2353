#include "PdfExport.h"

#include "AsideFile.h"
#include "PageStore.h"
#include "PaintDeviceTarget.h"
#include "Report.h"
#include "ReportRun.h"

#include <QPdfWriter>

#include <functional>

namespace reports {

namespace {

bool writePages(const PageStore& store, PaintDeviceTarget& target)
{
    if (store.pageCount() == 0)
        return true;
    if (!target.beginRun(store))
        return false;
    for (int number = 1; number <= store.pageCount(); ++number)
        target.printPage(store.page(number), number);
    return target.endRun();
}

// Each page written as soon as it is laid out and then given up, so that the pages held do not
// grow with the report's length. A store of its own has every page in one copy.
bool writePagesAsLaidOut(Report& report, PaintDeviceTarget& target)
{
    PageStore store;
    bool begun = false;
    bool written = true;
    QObject::connect(&store, &PageStore::pageAdded, [&](int number) {
        if (!written)
            return;
        if (!begun) {
            begun = true;
            written = target.beginRun(store);
            if (!written)
                return;
        }
        target.printPage(store.page(number), number);
        store.releasePage(number);
    });
    ReportRun run(report, store);
    run.runToEnd();
    if (!begun)
        return true;
    return written && target.endRun();
}

// Writes the PDF aside with `draw`, which paints the pages on the target, and puts it in place.
bool writePdf(const QString& path, const QString& title, QString* error,
              QStringList* removedLeftovers, const std::function<bool(PaintDeviceTarget&)>& draw)
{
    const auto failed = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    core::AsideFile file(path);
    if (!file.open())
        return failed(file.errorText());
    if (removedLeftovers)
        *removedLeftovers = file.removedLeftovers();
    {
        // QPdfWriter goes on after a failed write and reports nothing: the file's own device
        // keeps the first error, and commit() refuses a file that missed any of its bytes.
        QPdfWriter writer(&file.device());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tamsel Professional"));
        writer.setResolution(600);
        PaintDeviceTarget target(writer);
        if (!draw(target))
            return failed(target.errorText().isEmpty()
                              ? QStringLiteral("Unable to write '%1'.").arg(file.path())
                              : target.errorText() + u' ' + file.path());
    }
    if (!file.commit())
        return failed(file.errorText());
    return true;
}

} // namespace

bool exportPdf(Report& report, const QString& path, QString* error, QStringList* removedLeftovers)
{
    return writePdf(path, report.title(), error, removedLeftovers,
                    [&](PaintDeviceTarget& target) { return writePagesAsLaidOut(report, target); });
}

bool exportPdf(const PageStore& store, const QString& path, QString* error,
               QStringList* removedLeftovers)
{
    return writePdf(path, store.settings().title, error, removedLeftovers,
                    [&](PaintDeviceTarget& target) { return writePages(store, target); });
}

} // namespace reports
