#pragma once
// The fixed texts of the scheduled voice, the noise, the sample streamer, the tracks, the
// gameplay recording and the WAV capture.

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

// ---- gameplay recording: the tags that open each record, all distinct ----
/// Opens the file; its UTF-8 length is where the header's fields are patched.
inline constexpr const char* HeaderTag = "SKARVEL-REC1";
inline constexpr const char* FooterTag = "REC-END";
inline constexpr const char* FrameTag = "FRM";
inline constexpr const char* VoiceStartTag = "VST";
inline constexpr const char* VoiceEndTag = "VEN";
inline constexpr const char* TransformSampleTag = "TRS";
inline constexpr const char* GroupStateTag = "GRP";
inline constexpr const char* ListenerPoseTag = "LSN";
inline constexpr const char* ObjectTableEntryTag = "OBJ";
inline constexpr const char* SoundSettingsTag = "SND";
inline constexpr const char* ClipEntryTag = "CLP";
/// The names the value converters store a vector's and a rotation's components under.
inline constexpr const char* ValueNameX = "x";
inline constexpr const char* ValueNameY = "y";
inline constexpr const char* ValueNameZ = "z";
inline constexpr const char* ValueNameW = "w";

// ---- gameplay recorder and replay ----
/// A start while recording or replaying.
inline constexpr const char* RecorderBusy = "The gameplay recorder is busy recording or replaying.";
inline constexpr const char* RecorderNotRecording = "The gameplay recorder is not recording.";
inline constexpr const char* RecorderNotReplaying = "The gameplay recorder is not replaying.";
/// A recorded voice start without a clip: the id.
inline constexpr const char* ReplayMissingClip = "The recorded voice {0} has no clip; it is not replayed.";
/// A replay that could not read its next frame: the file, then the reason.
inline constexpr const char* ReplayFailed = "The replay of {0} stopped: {1}";
/// The object the replayed voices are placed under.
inline constexpr const char* PlaybackRootName = "Replayed Voices";

// ---- WAV capture ----
/// The capture's file: the recording's name with this extension.
inline constexpr const char* WavExtension = ".wav";
/// A capture started: the WAV path, then the audio block length in frames.
inline constexpr const char* WavCaptureStarted = "Capturing to {0} with audio blocks of {1} frames.";
/// A capture ended: the WAV file's length in bytes.
inline constexpr const char* WavCaptureStopped = "The capture ends with a WAV file of {0} bytes.";
/// Blocks the audio thread found no free slot for, since the last frame.
inline constexpr const char* WavBlocksDropped = "The capture dropped {0} audio block(s): its ring was full.";
/// The WAV path would replace the recording being captured.
inline constexpr const char* WavPathIsRecording = "The capture of {0} would overwrite the recording itself; nothing is captured.";
/// The replay a capture needs did not start: the recording, then the reason.
inline constexpr const char* WavReplayFailed = "The capture of {0} cannot replay it: {1}";
/// The WAV file could not be created: the path, then the reason.
inline constexpr const char* WavCreateFailed = "The capture cannot create {0}: {1}";

} // namespace skarvel::CaptureTexts
