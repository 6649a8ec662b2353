#pragma once

// A report as a PDF file, without widgets: needs only a QGuiApplication (the offscreen platform
// will do).

#include <QString>
#include <QStringList>

namespace reports {

class Report;

// False with the reason in `error` when the file cannot be written. `removedLeftovers`: the
// files that killed writes of the same file left aside, removed on the way.
bool exportPdf(Report& report, const QString& path, QString* error = nullptr,
               QStringList* removedLeftovers = nullptr);

} // namespace reports
