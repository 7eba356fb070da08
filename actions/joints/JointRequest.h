/*
 * Carries a joint key and mode from the parsed command to its execution, and passes an explicit
 * target, when there is one, to the base class.
 */
#pragma once

#include <cstdint>
#include <string>

#include "actions/targets/HandlerTargetRequest.h"

namespace skarvel {

class JointRequest : public HandlerTargetRequest {
public:
    static constexpr int32_t kConnect = 0;
    static constexpr int32_t kDisconnect = 1;
    static constexpr int32_t kCheck = 2;

    // Leaves an empty key and the connect mode.
    JointRequest() = default;
    JointRequest(std::string key, int32_t mode) : Key(std::move(key)), Mode(mode) {}
    JointRequest(const engine::Ref<engine::GameObject>& target, std::string key, int32_t mode)
        : HandlerTargetRequest(target), Key(std::move(key)), Mode(mode) {}

    std::string Key;
    /// kConnect, kDisconnect or kCheck.
    int32_t Mode = kConnect;
};

} // namespace skarvel
