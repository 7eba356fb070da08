#pragma once

#include <string>
#include <vector>

namespace skarvel {

/// One node of the tag tree: a tag and the tags it is the ancestor of.
struct RelationNode {
    std::string tag;
    std::vector<RelationNode> children;
};

} // namespace skarvel
