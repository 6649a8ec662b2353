/*
 * Lookups over an element tree read from a statement file. Each search walks `children` in the
 * file's order and returns pointers into the tree itself. A result stays usable only while the
 * vector that holds the node it points into is left unchanged.
 */
#include "MarkupNode.h"

namespace bank {

// With several children of that name, the first in file order is returned.
const MarkupNode* MarkupNode::child(QStringView childName) const
{
    for (const MarkupNode& node : children) {
        if (node.name == childName)
            return &node;
    }
    return nullptr;
}

const MarkupNode* MarkupNode::at(QStringView path) const
{
    const MarkupNode* node = this;
    // Each part steps one level down. An empty part, as from a leading or doubled '/', asks for a
    // child with an empty name.
    for (QStringView part : path.split(u'/')) {
        node = node->child(part);
        if (!node)
            return nullptr;
    }
    return node;
}

QString MarkupNode::textAt(QStringView path) const
{
    const MarkupNode* node = at(path);
    // A node that is present but has blank text gives the same empty result as a missing one.
    return node ? node->text.trimmed() : QString();
}

std::vector<const MarkupNode*> MarkupNode::childrenNamed(QStringView childName) const
{
    std::vector<const MarkupNode*> found;
    for (const MarkupNode& node : children) {
        if (node.name == childName)
            found.push_back(&node);
    }
    return found;
}

std::vector<const MarkupNode*> MarkupNode::descendantsNamed(QStringView descendantName) const
{
    std::vector<const MarkupNode*> found;
    for (const MarkupNode& node : children) {
        if (node.name == descendantName) {
            found.push_back(&node);
            continue;
        }
        const std::vector<const MarkupNode*> inner = node.descendantsNamed(descendantName);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

} // namespace bank
