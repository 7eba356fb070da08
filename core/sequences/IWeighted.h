#pragma once
// An item of a weighted random draw.

namespace skarvel {

class IWeighted {
public:
    virtual ~IWeighted() = default;
    /// The item's share of the draw: zero or positive; zero is never drawn.
    virtual float Weight() const = 0;
};

} // namespace skarvel
