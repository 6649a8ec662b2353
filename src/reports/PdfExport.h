#pragma once

// A report as a PDF file, without widgets: needs only a QGuiApplication (the offscreen platform
// will do).

#include <QString>

namespace reports {

class Report;

// False with the reason in `error` when the file cannot be written.
bool exportPdf(Report& report, const QString& path, QString* error = nullptr);

} // namespace reports
