#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "ui/EnumDisplayAttribute.h"

namespace QVBaseCore {

// The declared members of an enum with their names and attributes. An enum opts in by
// specialising EnumInfo<E>::Members():
//   template <> const std::vector<EnumMember<UIType>>& EnumInfo<UIType>::Members();
template <class E>
struct EnumMember {
    E value;
    std::string name;
    std::vector<std::shared_ptr<EnumAttribute>> attributes;
};

template <class E>
struct EnumInfo {
    static const std::vector<EnumMember<E>>& Members();
};

class EnumExtentions {
  public:
    // The name of the first declared member with value `v`; empty when none has it.
    template <class E>
    static std::string Name(E v) {
        for (const auto& m : EnumInfo<E>::Members())
            if (m.value == v) return m.name;
        return {};
    }

    // The `Display` of the first attribute of exact type EnumDisplayAttribute on the member
    // named as `v` is; empty when there is no such member or attribute. Attributes of derived
    // types are not consulted.
    template <class E>
    static std::string Display(E v) {
        const std::string name = Name(v);
        if (name.empty()) return {};
        for (const auto& m : EnumInfo<E>::Members()) {
            if (m.name != name) continue;
            for (const auto& a : m.attributes)
                if (a && typeid(*a) == typeid(EnumDisplayAttribute))
                    return static_cast<const EnumDisplayAttribute&>(*a).Display;
            return {};
        }
        return {};
    }
};

}  // namespace QVBaseCore
