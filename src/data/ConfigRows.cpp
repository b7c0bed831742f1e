#include "data/ConfigRows.h"

#include "engine/core/Log.h"

namespace QVBaseCore {

void LogBadConfigRow(const std::string& assetName, size_t index, const std::string& why) {
    eng::Log::Error("config table \"" + assetName + "\": row " + std::to_string(index) +
                    " is skipped: " + why);
}

}  // namespace QVBaseCore
