#include "data/ConfigRows.h"

#include "engine/core/Log.h"

namespace QVBaseCore {

std::optional<std::string> OutOfRangeNumberIn(const nlohmann::json& row) {
    // Rows are flat: a value nested deeper is refused by the mapping anyway.
    for (const auto& value : row) {
        if (!value.is_string()) continue;
        const auto& text = value.get_ref<const std::string&>();
        if (text.starts_with(kOutOfRangeNumber)) return text.substr(kOutOfRangeNumber.size());
    }
    return std::nullopt;
}

void LogBadConfigRow(const std::string& assetName, size_t index, const std::string& why) {
    eng::Log::Error("config table \"" + assetName + "\": row " + std::to_string(index) +
                    " is skipped: " + why);
}

}  // namespace QVBaseCore
