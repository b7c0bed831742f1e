#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"

namespace eng {

// Fills a component's fields from its template JSON object. Fields the JSON doesn't name keep
// their defaults. References are paths relative to `root` ("." is root itself), or
// {"external": i} for entry i of `external` (used when copying live objects). A value of the
// wrong type, a number out of the field's range (an int field takes the whole part of a number
// within 32 bits, a float field a number within float range) or a path that leads nowhere is
// logged with `context` and leaves the field as is. The reader notes every name it is asked
// for, so the keys no field reads can be reported afterwards (UnreadKeys).
class JsonFieldReader final : public FieldVisitor {
  public:
    JsonFieldReader(const nlohmann::json& fields, GameObject* root, std::string context,
                    const std::vector<GameObject*>* external = nullptr);

    bool Loading() const override { return true; }
    bool FromTemplate() const override { return true; }
    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, bool& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vec3& value) override;
    void Field(const char* name, Color& value) override;
    void Field(const char* name, std::vector<Vec3>& value) override;
    void RefField(const char* name, RefSlot slot) override;
    void RefListField(const char* name, std::vector<RefSlot>& slots,
                      std::function<RefSlot(size_t)> grow) override;
    void AssetField(const char* name, AssetSlot slot) override;
    void Invalid(const char* name, const std::string& why) override;

    using FieldVisitor::Field;

    // The keys of the JSON object that no field has asked for so far, in the object's order
    // ("type", the component's type, counts as read).
    std::vector<std::string> UnreadKeys() const;

    // Parses [x, y] or [x, y, z].
    static bool ToVec3(const nlohmann::json& j, Vec3& out);
    // Parses [r, g, b(, a)] in 0..1 or "#RRGGBB" / "#RRGGBBAA".
    static bool ToColor(const nlohmann::json& j, Color& out);

  private:
    const nlohmann::json* Find(const char* name) const;
    void Bad(const char* name, const char* expected) const;
    GameObject* Resolve(const char* name, const nlohmann::json& j) const;

    const nlohmann::json& fields_;
    GameObject* root_;
    std::string context_;
    const std::vector<GameObject*>* external_;
    // The members of `fields_` some field asked for (only those can be reported unread).
    mutable std::vector<const nlohmann::json*> asked_;
};

}  // namespace eng
