/*
 * Serves the tag list set in the scene as a tag source and answers the collider, position and
 * radius members of the interface with an error.
 */
#include "framework/tags/TagListSource.h"

#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

namespace {
// Marked noreturn, so the non-void members that call it need no return value.
[[noreturn]] void NotAMember() { throw engine::NotImplementedError("A tag list has tags only."); }
} // namespace

// The qualified call keeps this override from calling itself.
bool TagListSource::IsAlive() const { return engine::Object::IsAlive(); }
const std::vector<engine::Ref<engine::Collider>>& TagListSource::GetColliders() { NotAMember(); }
engine::Vector3 TagListSource::Position() const { NotAMember(); }
float TagListSource::Radius() const { NotAMember(); }
void TagListSource::set_Radius(float) { NotAMember(); }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TagListSource;
    engine::Registration::Class<TagListSource>("skarvel.TagListSource")
        .Base<engine::Object>()
        .Base<skarvel::ITagSource>()
        .Field("Tags", &TagListSource::Tags);
}
