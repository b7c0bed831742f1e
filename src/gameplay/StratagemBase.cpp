/*
 * Reads the fields shared by the stratagem classes and reports a template whose stated kind
 * differs from the class's own.
 */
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
    // The number indexes kNames, whose order must follow the enum's values; the range check covers
    // bad template values. 3 reads "3 (Portal)", 9 reads "9 (no kind)".
    const int n = static_cast<int>(kind);
    return n >= 0 && n < static_cast<int>(std::size(kNames)) ? fmt::format("{} ({})", n, kNames[n])
                                                             : fmt::format("{} (no kind)", n);
}

}  // namespace

void StratagemBase::Reflect(eng::FieldVisitor& v) {
    // Read into a copy: the kind is the class's, whatever a template says.
    StratagemType stated = mType;
    v.Field("mType", stated);
    // Checked only while loading, when v may have overwritten the copy.
    if (v.Loading() && stated != _kind)
        v.Invalid("mType", fmt::format("is {}, but a {} is kind {}, which it keeps",
                                       Described(stated), TypeName(), Described(_kind)));
    v.Field("mDestination", mDestination);
}

}  // namespace QVBaseCore
