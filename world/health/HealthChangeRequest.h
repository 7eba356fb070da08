#pragma once
// The request of the health-change command: set the level, or add to or subtract from it.

#include <cstdint>

#include "actors/requests/Request.h"

namespace skarvel {

class HealthLevel;

class HealthChangeRequest : public Request {
public:
    static constexpr int32_t kSet = 0;
    static constexpr int32_t kAdd = 1;
    static constexpr int32_t kSubtract = -1;

    HealthChangeRequest() = default;
    HealthChangeRequest(int32_t amount, int32_t mode) : amount_(amount), mode_(mode) {}

    int32_t Amount() const { return amount_; }
    void set_Amount(int32_t value) { amount_ = value; }
    int32_t Mode() const { return mode_; }
    void set_Mode(int32_t value) { mode_ = value; }
    /// The command's name for Mode.
    int32_t Sign() const { return mode_; }
    void set_Sign(int32_t value) { mode_ = value; }

    /// Mode 0 sets the level (capped at the maximum); otherwise adds or subtracts Amount, with no source.
    void ApplyTo(HealthLevel& health) const;

private:
    int32_t amount_ = 0;
    int32_t mode_ = kSet;
};

} // namespace skarvel
