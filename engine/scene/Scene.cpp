/*
 * Answers each question about a scene by looking its handle up in the current runtime again, so no
 * pointer to the record is kept between calls. When there is no runtime or no record, the queries
 * return false, an empty value, -1 or 0 instead of throwing.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {

SceneData* Scene::Data() const {
    auto* runtime = Runtime::Current();
    // Handle 0 belongs to a default-constructed Scene and is not looked up.
    return runtime && handle_ != 0 ? runtime->FindScene(handle_) : nullptr;
}

bool Scene::IsValid() const {
    auto* data = Data();
    return data && data->isLoaded;
}

std::string Scene::name() const {
    auto* data = Data();
    return data ? data->name : std::string();
}

std::string Scene::path() const {
    auto* data = Data();
    return data ? data->path : std::string();
}

int32_t Scene::buildIndex() const {
    auto* data = Data();
    return data ? data->buildIndex : -1;
}

bool Scene::isLoaded() const {
    auto* data = Data();
    return data && data->isLoaded;
}

int32_t Scene::rootCount() const {
    auto* data = Data();
    return data ? static_cast<int32_t>(data->roots.size()) : 0;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Ref<GameObject>> roots;
    // Roots that are no longer alive are left out, so the list can be shorter than rootCount().
    if (auto* data = Data())
        for (const auto& root : data->roots)
            if (root->IsAlive()) roots.emplace_back(root.get());
    return roots;
}

} // namespace engine
