#pragma once

// The aged list of a kind of party as of a day or a period end (the AR aged trial balance and the
// AP aged payables read from the documents): a line per party, its invoices still owing with the
// owing in one of the age columns, an unapplied credit where there is one, and the party's totals
// in its own and the home currency; the report's totals in the home currency. Aged by due date a
// "Due" and a "Not yet due" column join them. The report's totals per age column may be drawn as
// bars above the table.

#include "AgedDocuments.h"
#include "ListReport.h"

#include <vector>

namespace reference {

struct AgedPartiesLayout {
    QString title;         // "Aged Trial Balance"
    QString partyCaption;  // "Customer"
    QString partyTotals;   // "Customer Totals"
    QString unappliedText; // "Unapplied credit"
    bool byDueDate = false;
};

// The title lines that say how the documents were counted: "As of: <day>" or "As of the end of
// period <p>/<yyyy> (<day>)", whether posted documents only, and aged by due date when so.
QStringList agedCountLines(const AsOfCount& count, bool byDueDate, const QLocale& locale);

std::unique_ptr<reports::ListReport> buildAgedPartiesReport(const AgedPartiesLayout& layout,
                                                            const std::vector<AgedDocument>& rows,
                                                            const reports::PageSetup& pageSetup,
                                                            const QLocale& locale,
                                                            const QStringList& titleLines);

// The report's totals per age column ("Not yet due" first when aged by due date) as bars above
// the table, one series named as the report's totals line; their figures also go to the CSV
// after the rows. Add it after the title lines, which print above it.
void addAgedTotalsChart(reports::ListReport& report, const std::vector<AgedDocument>& rows,
                        bool byDueDate);

} // namespace reference
