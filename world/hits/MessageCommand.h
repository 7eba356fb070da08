#pragma once
// Runs a command when the actor receives a code: the exact Code when set, else any code
// that holds the first selected category.

#include <cstdint>
#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "actors/events/MessageReceivedEventArgs.h"

namespace skarvel {

class MessageCommand : public ActorBehaviour {
public:
    /// 0x100000, 0x200000, 0x400000, 0x800000, 0x2000000 and 0x8000000.
    bool MatchCategory1 = false;
    bool MatchCategory2 = false;
    bool MatchCategory3 = false;
    bool MatchCategory4 = false;
    bool MatchCategory5 = false;
    bool MatchCategory6 = false;
    /// 0: none.
    int32_t Code = 0;
    std::string Command;

    void SetListening(bool on) override;
    bool Matches(int32_t code) const;

private:
    void OnMessage(const engine::Box& sender, const std::shared_ptr<MessageReceivedEventArgs>& args);
};

} // namespace skarvel
