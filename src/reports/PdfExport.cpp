#include "PdfExport.h"

#include "AsideFile.h"
#include "PaintDeviceTarget.h"
#include "Report.h"
#include "ReportRun.h"

#include <QPdfWriter>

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

} // namespace

bool exportPdf(Report& report, const QString& path, QString* error)
{
    PageStore store;
    ReportRun(report, store).runToEnd();
    return exportPdf(store, path, error);
}

bool exportPdf(const PageStore& store, const QString& path, QString* error)
{
    const auto failed = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    core::AsideFile file(path);
    if (!file.open())
        return failed(file.errorText());
    {
        // QPdfWriter goes on after a failed write and reports nothing: the file's own device
        // keeps the first error, and commit() refuses a file that missed any of its bytes.
        QPdfWriter writer(&file.device());
        writer.setTitle(store.settings().title);
        writer.setCreator(QStringLiteral("Tamsel Professional"));
        writer.setResolution(600);
        PaintDeviceTarget target(writer);
        if (!writePages(store, target))
            return failed(target.errorText().isEmpty()
                              ? QStringLiteral("Unable to write '%1'.").arg(file.path())
                              : target.errorText() + u' ' + file.path());
    }
    if (!file.commit())
        return failed(file.errorText());
    return true;
}

} // namespace reports
