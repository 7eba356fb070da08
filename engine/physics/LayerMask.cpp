/*
 * Translates between layer names and bit masks, looking names up in the current ProjectSettings.
 */
#include "engine/physics/LayerMask.h"

#include "engine/content/ProjectSettings.h"
#include "engine/reflection/Registration.h"

namespace engine {

int32_t LayerMask::NameToLayer(std::string_view layerName) {
    return ProjectSettings::Current()->NameToLayer(layerName);
}

std::string LayerMask::LayerToName(int32_t layer) { return ProjectSettings::Current()->LayerToName(layer); }

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int32_t mask = 0;
    // Names that give -1 are skipped and repeats change nothing; layers 0 and 3 give 1 | 8 = 9.
    // The unsigned shift lets layer 31 reach the top bit.
    for (std::string_view name : layerNames)
        if (const int32_t layer = NameToLayer(name); layer >= 0)
            mask |= static_cast<int32_t>(1u << static_cast<uint32_t>(layer));
    return mask;
}

} // namespace engine

ENGINE_REGISTRATION {
    using engine::LayerMask;
    engine::Registration::Struct<LayerMask>("engine.LayerMask").Field("value", &LayerMask::value).Constructor<int32_t>();
}
