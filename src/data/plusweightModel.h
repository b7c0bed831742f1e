#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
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

    // The fields as 32-bit integers truncated toward zero; values beyond 32 bits (which a
    // loaded table never holds) give the nearest limit.
    int _id() const { return Truncated(id); }
    int _value() const { return Truncated(value); }
    int _weight() const { return Truncated(weight); }

    static int Truncated(double v) {
        if (std::isnan(v)) return 0;
        return static_cast<int>(std::clamp<double>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
    }
};

// Draws a row with probability weight / total weight (weights truncated to whole numbers;
// rows of weight 0 never win unless all weights are 0, when the first row is returned).
// Empty when there are no rows.
std::optional<plusweightModel> DrawWeighted(const std::vector<plusweightModel>& models,
                                            eng::Random& random);

// Maps a weight table's JSON rows (keys id, value, weight) onto records; logs and skips bad rows
// (a value of the wrong type, a number beyond 32 bits once truncated, a negative weight, a
// weight that would take the total beyond 32 bits) and warns about identifiers shared by rows
// of nonzero weight (only the first of them can win).
void MapWeightRows(const std::vector<nlohmann::json>& data, const std::string& assetName,
                   std::vector<plusweightModel>& out);

}  // namespace QVBaseCore
