#pragma once
// What differs between list windows besides their columns and rules.

#include <QString>
#include <QStringList>

namespace ui {

struct ListWindowSetup {
    QString caption;  // "Vendors"; " (Filtered)" and "(Outstanding)" are added as the state is
    QString helpName; // "<helpName> Help" in the Help menu; the caption when empty
    int helpContext = 0;
    QStringList sortOptions; // the Sort by items; empty: the list has no Sort by menu
    int defaultSort = 0;
    bool outstandingView = false; // document lists start on their outstanding rows
    bool phoneAndEmail = false;   // pop-up Phone and E-Mail items
    int designClientHeight = 300; // at 96 dots per inch
};

} // namespace ui
