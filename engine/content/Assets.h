#pragma once
// Assets of the content folder by content path, loaded once per play session and
// held here (engine references to them are weak): sound files (WAV, FLAC, OGG) become
// AudioClips, text files TextAssets, prefab files a detached GameObject tree that
// Instantiate copies, material files ({"physicMaterial": {...}}) a PhysicMaterial, clip
// files ({"animationClip": {...}}) an AnimationClip, and data-asset files
// ({"asset": TYPE, "fields": {...}}, see DataAssetReader) their ScriptableObject.

#include <string>
#include <string_view>
#include <vector>

#include "engine/lang/Exceptions.h"
#include "engine/object/Ref.h"

namespace engine {

/// An asset whose loading needs itself: a prefab whose field refers, directly or through other
/// assets, to that prefab as an asset.
class AssetCycleError : public FormatError {
public:
    explicit AssetCycleError(std::vector<std::string> chain)
        : FormatError(Describe(chain)), chain_(std::move(chain)) {}
    /// The content paths of the assets loading, from the first, ending with the one asked again.
    const std::vector<std::string>& chain() const noexcept { return chain_; }
    /// The reason, naming the chain: "assets refer to each other: a -> b -> a".
    static std::string Describe(const std::vector<std::string>& chain);

private:
    std::vector<std::string> chain_;
};

class Assets {
public:
    /// The asset of a content file; IOError when missing, SceneFileError for a bad prefab, sound or
    /// clip, ArgumentError for a path outside the content folder, AssetCycleError for an asset asked
    /// for while it is itself loading.
    static Ref<Object> Load(std::string_view contentPath);
    /// How many assets are loaded.
    static size_t Count();
    /// The loaded assets, by content path.
    static std::vector<Ref<Object>> All();
    /// Forgets every loaded asset.
    static void UnloadAll();
};

} // namespace engine
