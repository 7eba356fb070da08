#pragma once
// The "/"-separated path of an object from its file's top. Each path shares its parent's,
// so a deep tree holds one name per object instead of a copy of every parent's path; the
// text is built only when an error quotes it.

#include <memory>
#include <string>

namespace engine {

class ObjectPath {
public:
    /// The file's top (its text is "").
    ObjectPath() = default;

    /// The path of a child called name below this one.
    ObjectPath Child(std::string name) const;
    /// The names from the top, joined by "/".
    std::string Text() const;

private:
    struct Node {
        std::shared_ptr<const Node> parent;
        std::string name;
    };
    std::shared_ptr<const Node> node_;
};

} // namespace engine
