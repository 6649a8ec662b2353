#pragma once

// A report as a PDF file, without widgets: needs only a QGuiApplication (the offscreen platform
// will do).

#include <QString>
#include <QStringList>

namespace reports {

class PageStore;
class Report;

// Lays the report out and writes each page as it is laid out. False with the reason in `error`
// when the file cannot be written. `removedLeftovers`: the files that killed writes of the same
// file left aside, removed on the way.
bool exportPdf(Report& report, const QString& path, QString* error = nullptr,
               QStringList* removedLeftovers = nullptr);
// Every page of a store already laid out (the pages a preview shows), once, whatever range and
// copies a print run chose.
bool exportPdf(const PageStore& store, const QString& path, QString* error = nullptr,
               QStringList* removedLeftovers = nullptr);

} // namespace reports
