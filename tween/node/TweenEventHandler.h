#pragma once

#include "engine/lang/Delegate.h"
#include "engine/lang/MulticastDelegate.h"
#include "tween/node/TweenEventArgs.h"

namespace skarvel {

/// A tween event handler: the node whose handlers run (sender), and the event.
using TweenEventHandler = engine::Delegate<void(ITween& sender, const TweenEventArgs& args)>;
/// The handler list of one tween event.
using TweenEvent = engine::MulticastDelegate<void(ITween& sender, const TweenEventArgs& args)>;

} // namespace skarvel
