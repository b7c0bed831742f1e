#pragma once

#include <string>
#include <vector>

namespace QVBaseCore {

// Every screen's template, checked before the game starts: a screen that fails to build later
// leaves the player under a dimming mask with dead keys, or stuck on the rank screen for good.
// Each template must be readable, carry its screen's component (the class named like the
// screen, at its root), and build without an error: every reference and asset it names
// resolves, every component type and field is known.
class ScreenTemplateCheck {
  public:
    // One sentence per problem, each naming the template and, where there is one, the field;
    // empty when every screen can be built. Needs the current engine and the registered
    // components; builds each template under an inactive object and destroys it again. The
    // engine log's error listener is replaced while it runs and removed afterwards.
    static std::vector<std::string> Problems();
};

}  // namespace QVBaseCore
