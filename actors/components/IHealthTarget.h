#pragma once

#include <cstdint>

namespace skarvel {

/// Something with an integer health value that a touching object may read and write.
class IHealthTarget {
public:
    virtual ~IHealthTarget() = default;
    virtual int32_t Health() const = 0;
    virtual void set_Health(int32_t value) = 0;
};

} // namespace skarvel
