/*
 * Loads content files into engine objects and caches them by path relative to the content root. On
 * a cache miss, Load reads the file, picks a reader by sound extension or by the JSON's top-level
 * key, and stores the result. The cache holds the owning pointers, while callers get a Ref to the
 * object. One lock covers the whole of a load, and the list of keys being built turns circular
 * references into an AssetCycleError.
 */
#include "engine/content/Assets.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationClipReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/DataAssetReader.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileReader.h"
#include "engine/content/TextAsset.h"
#include "engine/lang/StaticState.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// The lock is recursive because building one asset can load another on the same thread, as when a
// prefab's field refers to an asset.
struct Cache {
    std::recursive_mutex lock;
    std::map<std::string, std::shared_ptr<Object>> assets;
    std::vector<std::string> loading;  ///< assets being built, outermost first
};

// Marks an asset as loading for as long as its build runs.
class Loading {
public:
    // With a and b loading, asking for a again throws with the chain a, b, a. The throw comes
    // before the push, and a constructor that throws runs no destructor, so the outer loads still
    // pop their own entries.
    Loading(Cache& cache, const std::string& key) : cache_(cache) {
        if (std::find(cache.loading.begin(), cache.loading.end(), key) != cache.loading.end()) {
            auto chain = cache.loading;
            chain.push_back(key);
            throw AssetCycleError(std::move(chain));
        }
        cache.loading.push_back(key);
    }
    // Builds nest, so the last entry is this object's own.
    ~Loading() { cache_.loading.pop_back(); }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

private:
    Cache& cache_;
};

Cache& Loaded() {
    static auto* cache = new Cache();
    return *cache;
}

[[maybe_unused]] const bool assetsRegistered =
    StaticState::Register("Assets", [] { Assets::UnloadAll(); }, [] { return Assets::Count() == 0; });

// What a JSON file holds: "asset" for a data asset, else the one top-level key of a file
// that has exactly one ("prefab", "physicMaterial"), else empty.
std::string JsonKind(const std::filesystem::path& file, const std::string& text) {
    if (file.extension() != ".json") return {};
    // With exceptions turned off, bad JSON parses to a discarded value, which is not an object and
    // so yields the empty kind; Load then makes the file a TextAsset.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_object() && document.contains("asset")) return "asset";
    if (!document.is_object() || document.size() != 1) return {};
    return document.begin().key();
}

bool IsSound(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".wav" || extension == ".flac" || extension == ".ogg";
}

} // namespace

Ref<Object> Assets::Load(std::string_view contentPath) {
    const auto file = ContentFolder::Resolve(contentPath);
    const std::string key = file.lexically_relative(ContentFolder::Root()).generic_string();
    auto& cache = Loaded();
    std::lock_guard guard(cache.lock);
    if (auto found = cache.assets.find(key); found != cache.assets.end()) return Ref<Object>(found->second.get());

    const Loading loading(cache, key);
    const std::string text = ContentFolder::ReadText(key);
    std::shared_ptr<Object> asset;
    const bool sound = IsSound(file);
    const std::string kind = sound ? std::string() : JsonKind(file, text);
    if (sound) {
        asset = AudioClip::Decode(key, text);
    } else if (kind == "prefab") {
        auto roots = SceneBuilder::Build(SceneFileReader::ParsePrefab(key, text));
        // Only the first root is kept; at() throws if the prefab built none.
        asset = roots.at(0);
    } else if (kind == "asset") {
        asset = DataAssetReader::Parse(key, text);
    } else if (kind == "physicMaterial") {
        asset = PhysicMaterial::Parse(key, text);
    } else if (kind == AnimationClipReader::kKey) {
        asset = AnimationClipReader::Parse(key, text);
    } else {
        asset = std::make_shared<TextAsset>(file.stem().string(), text);
    }
    // Stored only once the build succeeds, so a load that throws leaves no entry and the next call
    // tries again.
    cache.assets[key] = asset;
    return Ref<Object>(asset.get());
}

std::string AssetCycleError::Describe(const std::vector<std::string>& chain) {
    std::string text = "assets refer to each other: ";
    for (size_t i = 0; i < chain.size(); ++i) text += (i ? " -> " : "") + chain[i];
    return text;
}

size_t Assets::Count() {
    auto& cache = Loaded();
    std::lock_guard guard(cache.lock);
    return cache.assets.size();
}

std::vector<Ref<Object>> Assets::All() {
    auto& cache = Loaded();
    std::lock_guard guard(cache.lock);
    std::vector<Ref<Object>> all;
    all.reserve(cache.assets.size());
    for (const auto& [path, asset] : cache.assets) all.emplace_back(asset.get());
    return all;
}

void Assets::UnloadAll() {
    // Declared before the guard and so destroyed after it: assets owned only by the cache are
    // destructed once the lock is released, with the cache already empty.
    std::map<std::string, std::shared_ptr<Object>> released;
    auto& cache = Loaded();
    std::lock_guard guard(cache.lock);
    released.swap(cache.assets);
}

} // namespace engine
