#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace QVBaseCore {

// Frame lengths in milliseconds, for the closing frame report: how evenly the frames come
// and how much of each the game takes.
class FrameTimes {
  public:
    void Add(double ms) {
        samples_.push_back(ms);
        total_ += ms;
    }
    size_t count() const { return samples_.size(); }
    double total() const { return total_; }
    // The nearest-rank percentile (0 < p <= 100) of the samples; 0 with none.
    double Percentile(double p) const;
    // "median 16.67 ms, p99 18.80 ms, max 31.02 ms" (or "no frames").
    std::string Summary() const;

  private:
    std::vector<double> samples_;
    double total_ = 0;
};

}  // namespace QVBaseCore
