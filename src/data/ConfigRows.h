#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace QVBaseCore {

// Maps the JSON rows of a table onto records by key name. `map` fills one record from one
// object and throws nlohmann::json::exception on a value of the wrong type; such a row, and
// any element that isn't an object, is logged (naming the asset) and skipped.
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
        Row row;
        try {
            map(data[i], row);
        } catch (const nlohmann::json::exception& e) {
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
