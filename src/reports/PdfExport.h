#pragma once

// A report as a PDF file, without widgets: needs only a QGuiApplication (the offscreen platform
// will do).

#include <QString>

namespace reports {

class PageStore;
class Report;

// Lays the report out and writes every page. False with the reason in `error` when the file
// cannot be written.
bool exportPdf(Report& report, const QString& path, QString* error = nullptr);
// Every page of a store already laid out (the pages a preview shows), once, whatever range and
// copies a print run chose.
bool exportPdf(const PageStore& store, const QString& path, QString* error = nullptr);

} // namespace reports
