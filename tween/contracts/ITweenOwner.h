#pragma once

#include <memory>

namespace skarvel {

class ITween;

/// An object whose groups are parented under a node of its own.
class ITweenOwner {
public:
    virtual ~ITweenOwner() = default;
    /// The node under which groups created for this owner are parented.
    virtual std::shared_ptr<ITween> TweenParent() const = 0;
};

} // namespace skarvel
