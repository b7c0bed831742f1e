#include "gameplay/BallList.h"

#include "gameplay/Ball.h"

namespace QVBaseCore {

namespace {

// Holes are closed once they outnumber the balls, and never for a handful: amortised constant
// time per removal, and a short list isn't rewritten for every ball.
constexpr size_t kFewHoles = 16;

}  // namespace

bool BallList::Contains(const Ball& ball) const {
    const int slot = ball._inPlaySlot;
    return slot >= 0 && static_cast<size_t>(slot) < slots_.size() &&
           slots_[static_cast<size_t>(slot)].GetUnchecked() == &ball;
}

void BallList::Add(Ball& ball) {
    if (Contains(ball)) return;
    ball._inPlaySlot = static_cast<int>(slots_.size());
    slots_.emplace_back(&ball);
    ++live_;
}

bool BallList::Remove(Ball& ball) {
    if (!Contains(ball)) return false;
    slots_[static_cast<size_t>(ball._inPlaySlot)].Reset();
    ball._inPlaySlot = -1;
    --live_;
    const size_t holes = slots_.size() - live_;
    if (holes > kFewHoles && holes > live_) Compact();
    return true;
}

void BallList::clear() {
    for (const Entry& e : slots_)
        if (Ball* ball = e.Get()) ball->_inPlaySlot = -1;
    slots_.clear();
    live_ = 0;
}

const std::vector<BallList::Entry>& BallList::Entries() const {
    if (slots_.size() != live_) Compact();
    return slots_;
}

void BallList::Compact() const {
    size_t to = 0;
    for (size_t from = 0; from < slots_.size(); ++from) {
        if (!slots_[from].GetUnchecked()) continue;
        // A destroyed ball's memory may be gone: only a live one is told its new slot.
        if (Ball* ball = slots_[from].Get()) ball->_inPlaySlot = static_cast<int>(to);
        if (to != from) slots_[to] = std::move(slots_[from]);
        ++to;
    }
    slots_.resize(to);
}

}  // namespace QVBaseCore
