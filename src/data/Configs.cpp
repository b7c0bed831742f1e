/*
 * Hands the text asset list to a field visitor by name.
 */
#include "data/Configs.h"

#include "engine/assets/FieldVisitor.h"

namespace QVBaseCore {

void Configs::Reflect(eng::FieldVisitor& v) {
    v.Field("mConfigs", mConfigs);
}

}  // namespace QVBaseCore
