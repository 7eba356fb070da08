/*
 * Links a new settings node under its parent through set_Parent, leaving every setting unset.
 */
#include "tween/node/TweenSettings.h"

namespace skarvel {

TweenSettings::TweenSettings(std::shared_ptr<ITween> parent) { set_Parent(std::move(parent)); }

} // namespace skarvel
