/*
 * Keeps the table from type names to factories. Register hands Add a name, a type and a factory,
 * and Create runs the factory filed under the name it is given.
 */
#include "engine/assets/ComponentRegistry.h"

#include <stdexcept>

namespace eng {

// The registry is built on the first call, so static initialisers in other sources can use it.
ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

// Registering a class again keeps its first factory.
void ComponentRegistry::Add(std::string name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> make) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        entries_.emplace(std::move(name), Entry{type, std::move(make)});
        return;
    }
    // Two classes of one name in different namespaces would make templates ambiguous.
    if (it->second.type != type)
        throw std::logic_error("component type name \"" + name +
                               "\" is registered by two different classes");
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.make();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    // The map iterates in key order, which makes the result sorted.
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

}  // namespace eng
