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
#ifdef BC_ASSETS_FROM_PROGRAM
    // Where the install rules put the assets, relative to the program (a build without install
    // rules has only its build tree's).
    id.assetsFromProgram = BC_ASSETS_FROM_PROGRAM;
    id.iconsFromProgram = {BC_ICON_FROM_PROGRAM, BC_ICON_IN_BUILD};
#endif
#ifdef BC_APP_ID
    id.desktopId = BC_APP_ID;
#endif
#ifdef BC_TEXT_DOMAIN
    // The installed catalogues, else the build tree's beside the program.
    id.textDomain = BC_TEXT_DOMAIN;
    id.localesFromProgram = {BC_LOCALE_FROM_PROGRAM, "locale"};
#ifdef __EMSCRIPTEN__
    id.localesFromProgram = {"/locale"};  // the page's preloaded files
#endif
#endif
    id.width = 540;  // portrait, a phone's proportions
    id.height = 960;
    return id;
}

}  // namespace QVBaseCore
