#include "PdfExport.h"

#include "AsideFile.h"
#include "PagePrinting.h"
#include "PaintDeviceTarget.h"
#include "Report.h"

#include <QPdfWriter>

namespace reports {

bool exportPdf(Report& report, const QString& path, QString* error, QStringList* removedLeftovers)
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
        PageStore store;
        QPdfWriter writer(&file.device());
        writer.setTitle(report.title());
        writer.setCreator(QStringLiteral("Tamsel Professional"));
        writer.setResolution(600);
        PaintDeviceTarget target(writer);
        if (!printReport(report, store, target))
            return failed(target.errorText().isEmpty()
                              ? QStringLiteral("Unable to write '%1'.").arg(file.path())
                              : target.errorText() + u' ' + file.path());
    }
    if (!file.commit())
        return failed(file.errorText());
    return true;
}

} // namespace reports
