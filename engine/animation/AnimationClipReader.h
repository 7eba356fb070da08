#pragma once
// Reads a clip file of the content folder. The format, one JSON object:
//
//   { "animationClip": {
//       "name": "Walk",              optional; the file's name without extension
//       "frameRate": 30,             optional; 60
//       "wrapMode": "Loop",          optional; Default, Once, Loop, PingPong, ClampForever (or 0, 1, 2, 4, 8)
//       "curves": [                  required; one entry per animated value
//         { "path": "Hips/Leg",      required; the transform, by child names from the component's
//                                    object ("" is that object itself)
//           "property": "localRotation.z",
//                                    required; localPosition.x|y|z, localRotation.x|y|z|w, localScale.x|y|z
//           "keys": [                required; at least one, times strictly increasing
//             { "time": 0, "value": 0, "inTangent": 0, "outTangent": 0 } ] } ] } }
//                                    time and value required; the slopes (value per second) default to 0
//
// Every number is finite in single precision, no field is unknown and no curve is given
// twice. A file that breaks any of this is a SceneFileError naming the file, the curve
// and the field, and nothing of it loads.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AnimationClip;

class AnimationClipReader {
public:
    /// The top-level key of a clip file.
    static constexpr std::string_view kKey = "animationClip";

    /// The clip a clip file describes.
    static std::shared_ptr<AnimationClip> Parse(const std::string& contentPath, std::string_view text);
};

} // namespace engine
