#include "data/plusweightModel.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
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
        // Loaded tables hold no negative weights nor totals beyond 32 bits; rows made
        // elsewhere are held to the same rule rather than wrap the sum.
        if (w <= 0 || w > std::numeric_limits<int>::max() - sum) continue;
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

namespace {

// A field read as a 32-bit integer must hold one once truncated.
double WholeWithin32Bits(const nlohmann::json& row, const char* key) {
    double value = 0;
    ReadKey(row, key, value);
    if (!(std::trunc(value) >= std::numeric_limits<int>::min() &&
          std::trunc(value) <= std::numeric_limits<int>::max()))
        throw std::out_of_range(
            fmt::format("\"{}\" {} is beyond the range of a 32-bit integer", key, value));
    return value;
}

}  // namespace

void MapWeightRows(const std::vector<nlohmann::json>& data, const std::string& assetName,
                   std::vector<plusweightModel>& out) {
    int64_t total = 0;  // of the whole weights of the rows taken so far
    MapConfigRows<plusweightModel>(
        data, assetName,
        [&total](const nlohmann::json& j, plusweightModel& row) {
            row.id = WholeWithin32Bits(j, "id");
            row.value = WholeWithin32Bits(j, "value");
            row.weight = WholeWithin32Bits(j, "weight");
            if (row._weight() < 0)
                throw std::out_of_range(fmt::format("\"weight\" {} is negative", row.weight));
            if (total + row._weight() > std::numeric_limits<int>::max())
                throw std::out_of_range(fmt::format("its weight would take the total beyond {}",
                                                    std::numeric_limits<int>::max()));
            total += row._weight();
        },
        out);
    std::set<int> ids;
    for (const plusweightModel& m : out)
        if (m._weight() != 0 && !ids.insert(m._id()).second)
            eng::Log::Warning("config table \"" + assetName + "\": id " + std::to_string(m._id()) +
                              " is used by more than one row; only the first of them can be drawn");
}

}  // namespace QVBaseCore
