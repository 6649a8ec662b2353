#pragma once

// A question the user must confirm before an action goes on (OK/Cancel): the rule stops with it,
// the caller asks, and on OK calls the rule again with the warning's id among the accepted ones.

#include <QSet>
#include <QString>

namespace core {

struct Warning {
    QString id;      // stable name of the question, passed back once it is accepted
    QString caption; // the box's caption
    QString message; // word for word; "\r" breaks a line
    QString field;   // the field to focus when the user cancels

    bool operator==(const Warning&) const = default;
};

using AcceptedWarnings = QSet<QString>;

} // namespace core
