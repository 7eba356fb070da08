#pragma once
// One-call translation of a text key into the current language.

#include <string>
#include <string_view>

namespace skarvel {

/// The key's text in the current language. Only the main language exists so far, whose
/// texts are the keys themselves.
std::string Localize(std::string_view key);

} // namespace skarvel
