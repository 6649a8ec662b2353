#pragma once
// Opens (or brings up) a list window by its name with its filter reset, positioned on a row; the
// main window provides it. Lookup buttons of record windows go through it.

#include <QString>

#include <optional>

namespace ui {

class ListNavigator {
public:
    virtual ~ListNavigator() = default;
    // key: the row to show; nullopt shows the first row.
    virtual void openListOnRow(const QString& listName, std::optional<qint64> key) = 0;
};

} // namespace ui
