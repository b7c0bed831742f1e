/*
 * Turns the loaded rows of a name table into records and picks one with the engine's random
 * source; StartLoad runs the base load before it maps _data.
 */
#include "data/nameLD.h"

#include "data/ConfigRows.h"
#include "engine/scene/Engine.h"

namespace QVBaseCore {

void MapNameRows(const std::vector<nlohmann::json>& data, const std::string& assetName,
                 std::vector<nameModel>& out) {
    MapConfigRows<nameModel>(
        data, assetName,
        [](const nlohmann::json& j, nameModel& row) {
            ReadKey(j, "id", row.id);
            ReadKey(j, "name", row.name);
        },
        out);
}

void nameLD::StartLoad() {
    ConfigItemBase::StartLoad();
    MapNameRows(_data, AssetName(), _models);
}

nameModel nameLD::GetRandomName() const {
    if (_models.empty()) return {};
    // The upper bound is exclusive: three rows give 0, 1 or 2.
    const int r = eng::Engine::Current().random().Range(0, static_cast<int>(_models.size()));
    return _models[static_cast<size_t>(r)];
}

}  // namespace QVBaseCore
