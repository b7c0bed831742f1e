/*
 * Turns event parameters into compact JSON text, using an ordered table to keep their sequence.
 */
#include "services/AnalyticsParams.h"

#include <nlohmann/json.hpp>

namespace QVBaseCore {

std::string ToText(const AnalyticsParams& info) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value.
    for (const auto& [key, value] : info) table[key] = value;
    // Invalid UTF-8 is replaced; the default handler would throw.
    return table.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace QVBaseCore
