#pragma once
// Sensing tests: the awareness fixture with commands recorded as "run <text> <first object>"
// and bodies placed along x.

#include <memory>
#include <string>

#include "actors/commands/ICommandProvider.h"
#include "engine/math/Vector3.h"
#include "tests/actors/AwarenessFixture.h"

namespace skarvel::testing {

/// Answers every word and records "run <text>" and the name of the first object it carries.
class RecordingHandler : public CommandHandler {
public:
    using CommandHandler::CommandHandler;
    void Execute(const std::shared_ptr<Request>& request) override;
};

class RecordingProvider : public ICommandProvider {
public:
    explicit RecordingProvider(std::shared_ptr<ICommandHandler> handler) : handler_(std::move(handler)) {}
    std::shared_ptr<ICommandHandler> FindHandler(const std::string&, const engine::Ref<ActorRoot>&) override {
        return handler_;
    }

private:
    std::shared_ptr<ICommandHandler> handler_;
};

class SensingTest : public AwarenessTest {
protected:
    void SetUp() override;
    /// A body at (x, y) without gravity, moving at velocity, tagged unless the tag is empty.
    engine::Ref<engine::GameObject> Body(const std::string& name, float x, float y, const std::string& tag,
                                         const engine::Vector3& velocity = engine::Vector3::zero());
};

} // namespace skarvel::testing
