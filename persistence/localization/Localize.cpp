/*
 * Returns the key itself as a new string, with no lookup.
 */
#include "persistence/localization/Localize.h"

namespace skarvel {

std::string Localize(std::string_view key) { return std::string(key); }

} // namespace skarvel
