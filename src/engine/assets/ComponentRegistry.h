#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

// Maps a component type name, as written in templates, to a factory.
class ComponentRegistry {
  public:
    // The registry the template loader uses.
    static ComponentRegistry& Global();

    template <class T>
    void Register(std::string name) {
        factories_[std::move(name)] = [] { return std::make_unique<T>(); };
    }
    // A new component of that type, or nullptr when the name is unknown.
    std::unique_ptr<Component> Create(const std::string& name) const;
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }

  private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>> factories_;
};

}  // namespace eng
