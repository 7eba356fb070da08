/*
 * Holds the message texts for double initialisation and for groups without a host; '{0}' in
 * AddWithoutHost is a slot for the tween's target.
 */
#pragma once

namespace skarvel {

/// The fixed texts of tween groups.
struct TweenGroupTexts {
    static constexpr const char* InitTwice = "The tween group is already initialised; reset it before initialising it again.";
    static constexpr const char* AddWithoutHost = "Cannot add the tween of '{0}': the group has no host.";
    static constexpr const char* WaitWithoutHost = "Cannot wait for a tween group that has no host.";
};

} // namespace skarvel
