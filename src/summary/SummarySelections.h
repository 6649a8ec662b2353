#pragma once

// The selections the summary's figures are read with, the very ones the reports behind its tiles
// are opened with, so a tile and its report count the same documents.

#include "PayablesAsOf.h"
#include "ReceivablesReports.h"
#include "SummaryFigures.h"

namespace summary {

// Aged by due date to the day the summary ages to: as of the period's end (the posted vouchers
// the ledger holds) once the period is over, else as of today.
ar::ReceivablesSelection receivablesSelection(const SummaryRequest& request);
ap::AgedPayablesSelection payablesSelection(const SummaryRequest& request);

} // namespace summary
