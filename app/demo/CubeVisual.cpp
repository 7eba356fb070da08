/*
 * Builds a child cube when the object wakes and colours it. The fields are read just that once, so
 * later changes to them do not reach the box.
 */
#include "app/demo/CubeVisual.h"

#include "engine/reflection/Registration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace skarvel {

void CubeVisual::Awake() {
    auto box = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
    box->set_name(name() + " Box");
    box->set_layer(gameObject()->layer());
    // False drops the world pose, so offset and size count in the parent's space: a parent scaled
    // by 2 doubles both.
    box->transform()->SetParent(transform(), false);
    box->transform()->set_localPosition(offset);
    box->transform()->set_localScale(size);
    box->GetComponent<engine::MeshRenderer>()->sharedMaterial()->set_color(color);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::CubeVisual>("skarvel.CubeVisual")
        .Base<engine::MonoBehaviour>()
        .Field("color", &skarvel::CubeVisual::color)
        .Field("size", &skarvel::CubeVisual::size)
        .Field("offset", &skarvel::CubeVisual::offset);
}
