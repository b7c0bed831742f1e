#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/assets/FieldVisitor.h"

namespace eng {

// Writes a component's fields into a JSON object in the template format. A reference to an
// object inside `root` becomes its path from root; any other target is appended to
// `external` and written as {"external": index}, so a copy can keep pointing at it.
class JsonFieldWriter final : public FieldVisitor {
  public:
    JsonFieldWriter(nlohmann::json& out, const GameObject* root,
                    std::vector<GameObject*>& external);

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

    using FieldVisitor::Field;

  private:
    nlohmann::json Reference(GameObject* target);

    nlohmann::json& out_;
    const GameObject* root_;
    std::vector<GameObject*>& external_;
};

}  // namespace eng
