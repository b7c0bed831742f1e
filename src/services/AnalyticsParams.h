#pragma once

#include <string>
#include <utility>
#include <vector>

namespace QVBaseCore {

// An analytics event's parameters: text keys and text values, in insertion order (the order
// every service sees them in). Numbers are written in decimal without grouping
// (std::to_string).
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// The table's text form for the debug line: {"key":"value",...} in order.
std::string ToText(const AnalyticsParams& info);

}  // namespace QVBaseCore
