#include "data/nameLD.h"

#include "data/ConfigRows.h"
#include "engine/loop/Engine.h"

namespace QVBaseCore {

void nameLD::StartLoad() {
    ConfigItemBase::StartLoad();
    MapConfigRows<nameModel>(
        _data, AssetName(),
        [](const nlohmann::json& j, nameModel& row) {
            ReadKey(j, "id", row.id);
            ReadKey(j, "name", row.name);
        },
        _models);
}

nameModel nameLD::GetRandomName() const {
    if (_models.empty()) return {};
    const int r = eng::Engine::Current().random().Range(0, static_cast<int>(_models.size()));
    return _models[static_cast<size_t>(r)];
}

}  // namespace QVBaseCore
