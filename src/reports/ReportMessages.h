#pragma once

// The report engine's and the preview's own texts, word for word.

#include <QString>

namespace reports::messages {

inline const QString PreviewCaption = QStringLiteral("Tamsel Professional Reports");
inline const QString PrintFailed = QStringLiteral("Unable to print the report.");

// Saving a report from the preview
inline const QString SaveAsPdfCaption = QStringLiteral("Save as PDF");
inline const QString SaveAsCsvCaption = QStringLiteral("Save as CSV");
inline const QString PdfFilesFilter = QStringLiteral("PDF files (*.pdf)");
inline const QString CsvFilesFilter = QStringLiteral("CSV files (*.csv)");

} // namespace reports::messages
