#include "data/plusweightModel.h"

#include <set>
#include <utility>

#include "data/ConfigRows.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace QVBaseCore {

std::optional<plusweightModel> DrawWeighted(const std::vector<plusweightModel>& models,
                                            eng::Random& random) {
    if (models.empty()) return std::nullopt;
    std::vector<std::pair<int, int>> thresholds;  // (_id, running sum)
    int sum = 0;
    for (const plusweightModel& m : models) {
        const int w = m._weight();
        if (w == 0) continue;
        sum += w;
        thresholds.emplace_back(m._id(), sum);
    }
    const int r = random.Range(0, sum);  // 0 when sum is 0
    for (const auto& [id, s] : thresholds) {
        if (s <= r) continue;
        for (const plusweightModel& m : models)
            if (m.id == id) return m;
    }
    return models.front();
}

void MapWeightRows(const std::vector<nlohmann::json>& data, const std::string& assetName,
                   std::vector<plusweightModel>& out) {
    MapConfigRows<plusweightModel>(
        data, assetName,
        [](const nlohmann::json& j, plusweightModel& row) {
            ReadKey(j, "id", row.id);
            ReadKey(j, "value", row.value);
            ReadKey(j, "weight", row.weight);
        },
        out);
    std::set<int> ids;
    for (const plusweightModel& m : out)
        if (m._weight() != 0 && !ids.insert(m._id()).second)
            eng::Log::Warning("config table \"" + assetName + "\": id " + std::to_string(m._id()) +
                              " is used by more than one row; only the first of them can be drawn");
}

}  // namespace QVBaseCore
