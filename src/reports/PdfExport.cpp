#include "PdfExport.h"

#include "PagePrinting.h"
#include "PaintDeviceTarget.h"
#include "Report.h"

#include <QPdfWriter>

namespace reports {

bool exportPdf(Report& report, const QString& path, QString* error)
{
    PageStore store;
    QPdfWriter writer(path);
    writer.setTitle(report.title());
    writer.setCreator(QStringLiteral("Tamsel Professional"));
    writer.setResolution(600);
    PaintDeviceTarget target(writer);
    if (printReport(report, store, target))
        return true;
    if (error)
        *error = target.errorText().isEmpty() ? QStringLiteral("Unable to write %1").arg(path)
                                              : target.errorText() + u' ' + path;
    return false;
}

} // namespace reports
