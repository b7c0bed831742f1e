/*
 * Names a gate's kind and count to the visitor; isTopView is not visited.
 */
#include "gameplay/StratagemBase.h"

#include "engine/assets/FieldVisitor.h"

namespace QVBaseCore {

void StratagemBase::Reflect(eng::FieldVisitor& v) {
    v.Field("mType", mType);
    v.Field("mDestination", mDestination);
}

}  // namespace QVBaseCore
