#include "gameplay/StratagemBase.h"

#include <fmt/format.h>

#include <iterator>
#include <string>

#include "engine/assets/FieldVisitor.h"

namespace QVBaseCore {
namespace {

std::string Described(StratagemType kind) {
    static constexpr const char* kNames[] = {"Multi",  "Decrease", "Move",
                                             "Portal", "Reflect",  "Lock"};
    const int n = static_cast<int>(kind);
    return n >= 0 && n < static_cast<int>(std::size(kNames)) ? fmt::format("{} ({})", n, kNames[n])
                                                             : fmt::format("{} (no kind)", n);
}

}  // namespace

void StratagemBase::Reflect(eng::FieldVisitor& v) {
    v.Field("mType", mType);
    if (v.Loading() && mType != _kind) {
        v.Invalid("mType", fmt::format("is {}, but a {} is kind {}, which it keeps",
                                       Described(mType), TypeName(), Described(_kind)));
        mType = _kind;
    }
    v.Field("mDestination", mDestination);
}

}  // namespace QVBaseCore
