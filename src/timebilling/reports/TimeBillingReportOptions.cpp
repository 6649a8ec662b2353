/*
 * Turns stored notes into plain text, and returns text Qt does not take for rich text unchanged.
 */
#include "TimeBillingReportOptions.h"

#include <QTextDocumentFragment>

namespace timebilling {

QString notesAsPlainText(const QString& notes)
{
    if (!Qt::mightBeRichText(notes))
        return notes;
    return QTextDocumentFragment::fromHtml(notes).toPlainText().trimmed();
}

} // namespace timebilling
