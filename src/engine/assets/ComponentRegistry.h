#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

// A component class that states its own type name with BC_COMPONENT (not only its base's).
template <class T>
concept NamedComponent = std::is_base_of_v<Component, T> && requires {
    typename T::ComponentClass;
} && std::is_same_v<typename T::ComponentClass, T>;

// Maps a component type name, as written in templates, to a factory.
class ComponentRegistry {
  public:
    // The registry the template loader uses.
    static ComponentRegistry& Global();

    // Files T under the name it states with BC_COMPONENT. Registering the same class again is
    // harmless; a different class under a name already taken throws std::logic_error.
    template <class T>
    void Register() {
        static_assert(NamedComponent<T>,
                      "a registered component states its own name with BC_COMPONENT(ClassName)");
        Add(T::kTypeName, typeid(T), [] { return std::make_unique<T>(); });
    }
    // A new component of that type, or nullptr when the name is unknown.
    std::unique_ptr<Component> Create(const std::string& name) const;
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    // Every registered name, sorted.
    std::vector<std::string> Names() const;

  private:
    struct Entry {
        std::type_index type;
        std::function<std::unique_ptr<Component>()> make;
    };
    void Add(std::string name, std::type_index type,
             std::function<std::unique_ptr<Component>()> make);

    std::map<std::string, Entry> entries_;
};

}  // namespace eng
