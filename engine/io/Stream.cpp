/*
 * Default single-byte operations, built on the virtual Read and Write that subclasses supply.
 */
#include "engine/io/Stream.h"

namespace engine {

int32_t Stream::ReadByte() {
    uint8_t byte = 0;
    return Read(std::span<uint8_t>(&byte, 1)) == 0 ? -1 : byte;
}

void Stream::WriteByte(uint8_t value) { Write(std::span<const uint8_t>(&value, 1)); }

} // namespace engine
