/*
 * Maps enum values to names and back, and keeps one description per enum type in a process-wide
 * table. The constructor sorts members by their bits, and both the binary search for an exact
 * value and the largest-first flag split depend on that order. The table is guarded by a mutex and
 * hands out shared const descriptions, so one already obtained stays valid after its type is
 * registered again.
 */
#include "engine/lang/EnumInfo.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/collections/OrdinalIgnoreCase.h"

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::shared_ptr<const EnumInfo>> types;
};

// Created on first use, so registration from another file's static initializer finds it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

EnumInfo::EnumInfo(std::type_index type, detail::IntegerWidth width, bool isFlags, std::vector<Member> members)
    : type_(type), width_(width), isFlags_(isFlags), members_(std::move(members)) {
    // Stability keeps members with equal bits in the order given, which lets the lower bound in
    // Exact land on the first name.
    std::stable_sort(members_.begin(), members_.end(),
                     [](const Member& a, const Member& b) { return a.bits < b.bits; });
}

const EnumInfo::Member* EnumInfo::Exact(uint64_t bits) const noexcept {
    // Where several names share a value, the first one given wins.
    auto found = std::lower_bound(members_.begin(), members_.end(), bits,
                                  [](const Member& m, uint64_t value) { return m.bits < value; });
    return found != members_.end() && found->bits == bits ? &*found : nullptr;
}

bool EnumInfo::IsDefined(uint64_t bits) const noexcept { return Exact(bits) != nullptr; }

std::optional<uint64_t> EnumInfo::ValueOf(std::string_view name, bool ignoreCase) const noexcept {
    // Scans in ascending value order, so when ignoring case matches two names, the smaller value
    // wins.
    for (const Member& member : members_)
        if (ignoreCase ? OrdinalIgnoreCaseEqual{}(member.name, name) : member.name == name) return member.bits;
    return std::nullopt;
}

std::optional<std::string> EnumInfo::NameOf(uint64_t bits, bool asFlags) const {
    if (const Member* exact = Exact(bits)) return exact->name;
    if (isFlags_ || asFlags) return FlagNames(bits);
    return std::nullopt;
}

std::optional<std::string> EnumInfo::FlagNames(uint64_t bits) const {
    if (bits == 0) return std::nullopt;  // a zero member would have matched exactly
    // Largest members first, as the runtime takes them; names are listed ascending.
    uint64_t rest = bits;
    std::vector<const std::string*> found;
    for (auto member = members_.rbegin(); member != members_.rend(); ++member) {
        if (member->bits == 0) continue;
        // A member counts only if all its bits are still unclaimed. With A=1, B=2, AB=3 and C=4,
        // the value 7 takes C, then AB, leaving nothing for B or A, and yields "AB, C".
        if ((rest & member->bits) == member->bits) {
            rest &= ~member->bits;
            found.push_back(&member->name);
        }
    }
    // Bits no member covers reject the whole value: with only 1 and 2 defined, 5 leaves 4 over and
    // has no name.
    if (rest != 0 || found.empty()) return std::nullopt;
    std::string text;
    for (auto name = found.rbegin(); name != found.rend(); ++name) {
        if (!text.empty()) text += ", ";
        text += **name;
    }
    return text;
}

void EnumInfo::Register(EnumInfo info) {
    Registry& registry = TheRegistry();
    auto shared = std::make_shared<const EnumInfo>(std::move(info));
    std::lock_guard lock(registry.mutex);
    registry.types.insert_or_assign(shared->Type(), std::move(shared));
}

std::shared_ptr<const EnumInfo> EnumInfo::Find(std::type_index type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.types.find(type);
    // The returned shared_ptr is copied while the lock is still held, so a concurrent Register
    // cannot replace the entry midway.
    return found == registry.types.end() ? nullptr : found->second;
}

} // namespace engine
