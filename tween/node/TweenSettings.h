#pragma once

#include <memory>

#include "tween/node/TweenSettingsBase.h"

namespace skarvel {

/// A plain settings node: settings shared by the nodes below it. It cannot be recycled.
class TweenSettings : public TweenSettingsBase<TweenSettings> {
public:
    /// A node with nothing set under the given parent (null for a root).
    explicit TweenSettings(std::shared_ptr<ITween> parent = nullptr);
};

} // namespace skarvel
