/*
 * Finds which gate kinds a view shows and remembers which of them the player has been told about.
 * Unseen walks the view's active objects and drops the kinds whose bit is set in the stored
 * integer; MarkSeen sets a bit once a line is shown.
 */
#include "screens/GateTips.h"

#include "engine/platform/Language.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "gameplay/StratagemLock.h"
#include "gameplay/StratagemPortal.h"
#include "gameplay/StratagemReflect.h"

namespace QVBaseCore {
namespace {

void Collect(const eng::GameObject& object, bool (&found)[GateTips::kKinds]) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.activeInHierarchy()) return;
    using Kind = GateTips::Kind;
    if (object.GetComponent<StratagemLock>()) found[static_cast<int>(Kind::Lock)] = true;
    if (object.GetComponent<StratagemReflect>()) found[static_cast<int>(Kind::Reflect)] = true;
    if (object.GetComponent<StratagemPortal>()) found[static_cast<int>(Kind::Portal)] = true;
    // The band after which a ball a gate made may be multiplied again.
    if (object.tag() == "Multi") found[static_cast<int>(Kind::MultiBand)] = true;
    for (size_t i = 0; i < object.childCount(); ++i) Collect(*object.child(i), found);
}

}  // namespace

const char* GateTips::Line(Kind kind) {
    switch (kind) {
        case Kind::Lock:
            // The lines come back untranslated; the caller passes them through eng::Tr when
            // showing them.
            return eng::TrNoop("Locked blocks stop balls: steer around them");
        case Kind::Reflect:
            return eng::TrNoop("Bumper bars bounce balls aside");
        case Kind::Portal:
            return eng::TrNoop("Tubes carry balls from one end to the other");
        case Kind::MultiBand:
            return eng::TrNoop("After a green band, new balls can multiply again");
    }
    return "";
}

std::vector<GateTips::Kind> GateTips::KindsIn(const eng::GameObject& view) {
    bool found[kKinds] = {};
    Collect(view, found);
    std::vector<Kind> kinds;
    // Kind's values serve as array indexes and bit numbers, so they must run from 0 to kKinds - 1.
    for (int k = 0; k < kKinds; ++k)
        if (found[k]) kinds.push_back(static_cast<Kind>(k));
    return kinds;
}

std::vector<GateTips::Kind> GateTips::Unseen(const eng::GameObject& view) {
    const int seen = eng::PlayerPrefs::GetInt(kKey, 0);
    std::vector<Kind> kinds = KindsIn(view);
    // A stored 5 (binary 0101) removes Lock (bit 0) and Portal (bit 2) and keeps Reflect and
    // MultiBand.
    std::erase_if(kinds, [seen](Kind k) { return (seen & (1 << static_cast<int>(k))) != 0; });
    return kinds;
}

void GateTips::MarkSeen(Kind kind) {
    const int seen = eng::PlayerPrefs::GetInt(kKey, 0);
    const int now = seen | (1 << static_cast<int>(kind));
    // Written only when the bit is new.
    if (now != seen) eng::PlayerPrefs::SetInt(kKey, now);
}

}  // namespace QVBaseCore
