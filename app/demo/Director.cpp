/*
 * Carries one object from the intro scene into the next. Start launches a coroutine that waits,
 * loads the scene, plays a sound and hands a command text to a named actor. The steps run strictly
 * one after another, and a load that gives no operation, an empty command text or an absent actor
 * ends the routine early.
 */
#include "app/demo/Director.h"

#include "actors/root/ActorRoot.h"
#include "audio/sounds/SoundDefinition.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace skarvel {

void Director::Start() {
    // The coroutine runs on this object, so it has to outlive the scene change for the steps after
    // the load to happen.
    engine::Object::DontDestroyOnLoad(gameObject());
    if (welcome) {
        const std::string& text = welcome->text();
        // Logs the first line only; without a line break find returns npos and substr keeps the
        // whole text.
        LOG_INFO(this, "{0}", text.substr(0, text.find('\n')));
    }
    StartCoroutine(PlayIntro());
}

engine::Routine Director::PlayIntro() {
    co_yield engine::WaitForSeconds(introSeconds);
    LOG_INFO(this, "Loading {0} ...", nextScene);
    auto operation = engine::SceneManager::LoadSceneAsync(nextScene);
    if (!operation) co_return;
    const int32_t startFrame = engine::Time::frameCount();
    co_yield operation;
    LOG_INFO(this, "{0} is ready after {1} frames of loading", nextScene, engine::Time::frameCount() - startFrame);
    PlayArrivalSound();
    if (commands.empty()) co_return;
    co_yield engine::WaitForSeconds(commandDelay);
    // Looked up this late because the actor belongs to the scene just loaded.
    const auto target = engine::GameObject::Find(commandActor);
    const auto actor = target ? target->GetComponent<ActorRoot>() : engine::Ref<ActorRoot>();
    if (!actor) {
        LOG_WARN(this, "No actor named {0} to run {1}", commandActor, commands);
        co_return;
    }
    LOG_INFO(this, "{0} is told: {1}", actor->name(), commands);
    actor->RunCommand(commands);
}

void Director::PlayArrivalSound() {
    if (arrivalSound.empty()) return;
    // The director came along from the intro, and its sound with it.
    if (SoundDefinition::Play(transform(), arrivalSound)) LOG_INFO(this, "played {0} in {1}", arrivalSound, nextScene);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::Director>("skarvel.Director")
        .Base<engine::MonoBehaviour>()
        .Field("nextScene", &skarvel::Director::nextScene)
        .Field("introSeconds", &skarvel::Director::introSeconds)
        .Field("welcome", &skarvel::Director::welcome)
        .Field("commandActor", &skarvel::Director::commandActor)
        .Field("commands", &skarvel::Director::commands)
        .Field("commandDelay", &skarvel::Director::commandDelay)
        .Field("arrivalSound", &skarvel::Director::arrivalSound);
}
