#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Random;
}

namespace QVBaseCore {

// A bonus offer with its relative chance: extra balls (plus table) or a multiplier.
struct plusweightModel {
    double id = 0;
    double value = 0;
    double weight = 0;

    int _id() const { return static_cast<int>(id); }
    int _value() const { return static_cast<int>(value); }
    int _weight() const { return static_cast<int>(weight); }
};

// Draws a row with probability weight / total weight (weights truncated to whole numbers;
// rows of weight 0 never win unless all weights are 0, when the first row is returned).
// Empty when there are no rows.
std::optional<plusweightModel> DrawWeighted(const std::vector<plusweightModel>& models,
                                            eng::Random& random);

// Maps a weight table's JSON rows (keys id, value, weight) onto records; logs and skips bad rows
// and warns about identifiers shared by rows of nonzero weight (only the first of them can win).
void MapWeightRows(const std::vector<nlohmann::json>& data, const std::string& assetName,
                   std::vector<plusweightModel>& out);

}  // namespace QVBaseCore
