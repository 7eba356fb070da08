#pragma once
// The fixed texts of the scheduled voice, the noise and the sample streamer.

namespace skarvel::CaptureTexts {

/// A scheduled voice whose source is on its own object (or missing): it needs one on a child.
inline constexpr const char* ScheduledSourceMisplaced =
    "The scheduled voice needs its audio source on a child object; it turns itself off.";
/// A play whose first clip could not be scheduled.
inline constexpr const char* ScheduledPlayFailed = "The scheduled voice could not start {0}.";
/// Both channels busy when the next clip is due.
inline constexpr const char* ScheduledChannelBusy = "The scheduled voice has no free channel for its next clip.";
/// Scheduled with less lead time than the mixer needs.
inline constexpr const char* ScheduledLate = "The clip {0} is scheduled {1} s ahead, less than {2} s.";
/// A streamer whose clips it cannot stream: each needs a whole chunk of stereo samples.
inline constexpr const char* StreamerRefused =
    "The sample streamer needs two stereo clips of at least {0} samples and a chunk of whole stereo frames; it stays silent.";
/// The audio thread found fewer samples than a block needed, counted since the last frame.
inline constexpr const char* StreamerUnderrun = "The sample streamer ran short {0} time(s); the missing samples were silence.";
/// The persistent object that holds one track player per channel.
inline constexpr const char* TrackHolderName = "Tracks";
/// The channel the track triggers play on.
inline constexpr const char* TriggerChannel = "Music";
/// A global zone has no channel to share its track on.
inline constexpr const char* GlobalZoneWithoutChannel = "A global track zone needs a channel; it turns itself off.";
/// An impact on an object whose kind names none of the impact sound sets.
inline constexpr const char* UnknownImpactKind = "No impact sound set for the kind {0}.";
/// Two sound definitions of an object sound player under one name: the later one is used.
inline constexpr const char* DuplicateObjectSound = "The sound {0} is defined twice on {1}; the later definition is used.";
/// An object sound player asked for a sound its owner does not have.
inline constexpr const char* MissingObjectSound = "No sound {0} on {1}.";
/// A voice of an object sound player: the owner's object name, then the sound's name.
inline constexpr const char* ObjectVoiceName = "Voice {1} ({0})";

} // namespace skarvel::CaptureTexts
