#include "engine/scene/MessageTable.h"

#include <map>

namespace engine {

MessageTable& MessageTable::For(std::type_index type) {
    // Class tables are process-wide and filled once per class, like type registrations.
    static auto* tables = new std::map<std::type_index, MessageTable>();
    return (*tables)[type];
}

} // namespace engine
