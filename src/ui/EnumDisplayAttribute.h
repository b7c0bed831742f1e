#pragma once

#include <string>

namespace QVBaseCore {

// Base of the attributes an enum member may carry (see EnumInfo).
class EnumAttribute {
  public:
    virtual ~EnumAttribute() = default;
};

// A display text carried by an enum member.
class EnumDisplayAttribute : public EnumAttribute {
  public:
    explicit EnumDisplayAttribute(std::string display) : Display(std::move(display)) {}
    std::string Display;
};

}  // namespace QVBaseCore
