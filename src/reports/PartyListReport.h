#pragma once

// The list of vendors or customers as printed from their list windows: number, name, phone and
// the whole notes, the notes taking what the page leaves so long notes wrap rather than run off
// it.

#include "ListReport.h"

namespace reports {

class PartyListReport : public ListReport {
public:
    // kind: "Vendor" gives the title "Vendors" and the columns "Vendor no." (VendorNo), "Name"
    // (VendorName), "Phone" and "Notes".
    PartyListReport(const QString& kind, const PageSetup& pageSetup);

    void addParty(const QString& number, const QString& name, const QString& phone,
                  const QString& notes);
};

} // namespace reports
