#pragma once

#include <string>

namespace skarvel {

/// "Kind: message" of the exception in flight; call only from a catch block.
std::string CurrentExceptionText();

} // namespace skarvel
