/*
 * Defines the template's constructor and destructor here, where the JSON type is complete, as
 * unique_ptr needs.
 */
#include "engine/assets/Asset.h"

#include <nlohmann/json.hpp>

namespace eng {

TemplateAsset::TemplateAsset(std::string path, nlohmann::json tree)
    : Asset(std::move(path)), tree_(std::make_unique<const nlohmann::json>(std::move(tree))) {}

TemplateAsset::~TemplateAsset() = default;

}  // namespace eng
