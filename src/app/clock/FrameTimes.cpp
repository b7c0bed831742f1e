/*
 * Keeps the samples in arrival order and works out percentiles on demand from a copy.
 */
#include "app/clock/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace QVBaseCore {

double FrameTimes::Percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100 * sorted.size());
    // Of 10 samples, p50 has rank 5 (index 4) and p99 rank 10 (index 9); p 0 gives rank 0, which
    // must not wrap below index 0.
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + index, sorted.end());
    return sorted[index];
}

std::string FrameTimes::Summary() const {
    if (samples_.empty()) return "no frames";
    return fmt::format("median {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms", Percentile(50),
                       Percentile(99), Percentile(100));
}

}  // namespace QVBaseCore
