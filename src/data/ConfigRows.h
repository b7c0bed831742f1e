#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QVBaseCore {

// A table text may hold a number beyond the range of a double, which the JSON reader refuses
// along with the whole text. ParseConfigTable stands this string in for such a number, followed
// by the number as written, so only the row that holds it is lost.
inline constexpr std::string_view kOutOfRangeNumber{"\0number beyond range: ", 23};

// The first stand-in for an out-of-range number among the values of `row`, as the number was
// written.
std::optional<std::string> OutOfRangeNumberIn(const nlohmann::json& row);

// Maps the JSON rows of a table onto records by key name. `map` fills one record from one
// object and throws std::exception on a value of the wrong type or out of range; such a row,
// a row holding a number beyond double range and any element that isn't an object are logged
// (naming the asset) and skipped.
template <class Row>
void MapConfigRows(const std::vector<nlohmann::json>& data, const std::string& assetName,
                   const std::function<void(const nlohmann::json&, Row&)>& map,
                   std::vector<Row>& out);

void LogBadConfigRow(const std::string& assetName, size_t index, const std::string& why);

template <class Row>
void MapConfigRows(const std::vector<nlohmann::json>& data, const std::string& assetName,
                   const std::function<void(const nlohmann::json&, Row&)>& map,
                   std::vector<Row>& out) {
    for (size_t i = 0; i < data.size(); ++i) {
        if (!data[i].is_object()) {
            LogBadConfigRow(assetName, i, "it is not an object");
            continue;
        }
        if (auto number = OutOfRangeNumberIn(data[i])) {
            LogBadConfigRow(assetName, i,
                            "the number " + *number + " is beyond the range of a double");
            continue;
        }
        Row row;
        try {
            map(data[i], row);
        } catch (const std::exception& e) {
            LogBadConfigRow(assetName, i, e.what());
            continue;
        }
        out.push_back(std::move(row));
    }
}

// Reads `key` into `value` when present; throws when it has the wrong type.
template <class T>
void ReadKey(const nlohmann::json& obj, const char* key, T& value) {
    if (auto it = obj.find(key); it != obj.end()) value = it->template get<T>();
}

}  // namespace QVBaseCore
