#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace QVBaseCore {

// Sits on the configuration template and lists its text assets; each is filed under its
// asset name.
class Configs : public eng::Component {
  public:
    std::vector<std::shared_ptr<eng::TextAsset>> mConfigs;

    BC_COMPONENT(Configs)
    void Reflect(eng::FieldVisitor& v) override;
};

}  // namespace QVBaseCore
