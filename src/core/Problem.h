#pragma once

// A refusal the user can put right: the message to show, word for word, and the field to focus.

#include <QString>

namespace core {

struct Problem {
    QString message;
    QString field;

    bool operator==(const Problem&) const = default;
};

} // namespace core
