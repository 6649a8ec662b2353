#pragma once

// An element of a statement file read into a tree (OFX aggregates, CAMT.053 elements): its name,
// its text, the line it starts on, and the elements inside it in the file's order.

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

namespace bank {

struct MarkupNode {
    QString name;
    QString text;
    QHash<QString, QString> attributes;
    int line = 1;
    std::vector<MarkupNode> children;

    const MarkupNode* child(QStringView childName) const;
    // A descendant by names separated by '/' ("Tp/CdOrPrtry/Cd"); nullptr when one is missing.
    const MarkupNode* at(QStringView path) const;
    // Its trimmed text; empty when it is missing.
    QString textAt(QStringView path) const;
    std::vector<const MarkupNode*> childrenNamed(QStringView childName) const;
    // Every descendant of that name, outermost first, not looking inside a match.
    std::vector<const MarkupNode*> descendantsNamed(QStringView descendantName) const;
};

} // namespace bank
