#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace QVBaseCore {

class Ball;

// The balls in play, in the order they were taken, with membership and removal in constant
// time: a level may hold thousands of balls, and taking them out one at a time from a plain
// vector cost time quadratic in their number. A removed ball leaves a hole; reading by
// position or iterating closes the holes first, in one pass that keeps the order, and so does
// a list that has become mostly holes. Each ball knows its slot (Ball::_inPlaySlot).
class BallList {
  public:
    using Entry = eng::Ref<Ball>;

    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    // Appends `ball` unless it is in the list already.
    void Add(Ball& ball);
    // Takes `ball` out, keeping the order of the others; false when it wasn't in the list.
    bool Remove(Ball& ball);
    bool Contains(const Ball& ball) const;
    void clear();

    // The balls in order, without holes. Entries of balls destroyed meanwhile read as absent.
    const std::vector<Entry>& Entries() const;
    operator const std::vector<Entry>&() const { return Entries(); }
    const Entry& operator[](size_t i) const { return Entries()[i]; }
    const Entry& front() const { return Entries().front(); }
    const Entry& back() const { return Entries().back(); }
    std::vector<Entry>::const_iterator begin() const { return Entries().begin(); }
    std::vector<Entry>::const_iterator end() const { return Entries().end(); }

  private:
    void Compact() const;

    // Slots in order; a hole is an entry that points at nothing (not even a destroyed ball).
    mutable std::vector<Entry> slots_;
    size_t live_ = 0;
};

}  // namespace QVBaseCore
