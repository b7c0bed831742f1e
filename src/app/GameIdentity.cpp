#include "app/GameIdentity.h"

namespace QVBaseCore {

eng::AppIdentity GameIdentity::Get() {
    eng::AppIdentity id;
    id.name = "Ball Cascade";
    id.folder = "ballcascade";
    id.assetsVariable = "BALLCASCADE_ASSETS";
    // The build system defines the version for this one file, so a version bump rebuilds
    // only it.
    id.version = BC_VERSION;
    id.width = 540;  // portrait, a phone's proportions
    id.height = 960;
    return id;
}

}  // namespace QVBaseCore
