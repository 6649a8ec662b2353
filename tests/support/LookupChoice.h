#pragma once

// Window tests: a look-up drop-down chosen as the user chooses it.

#include "LookupComboBox.h"

#include <optional>

namespace testsupport {

// As the user picks from a lookup's drop-down (or clears it with nullopt).
inline void choose(ui::LookupComboBox* combo, std::optional<qint64> id)
{
    const int index = id ? combo->lookupRows().indexOfId(*id) : -1;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace testsupport
