#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace eng {

// The built-in resources: files below one root folder, addressed by path without extension
// ("Prefabs/Level/Level-U3" is "<root>/Prefabs/Level/Level-U3.json"). The extension picks the
// kind: .json a template, .txt a text asset, .png a texture, .wav/.ogg a file asset.
// Loaded assets are cached by path for the whole run.
class Resources {
  public:
    // The root folder: SetRoot, else the folder named by the identity's assets variable,
    // else an installed game's, the identity's assetsFromProgram relative to the program
    // ("../share/games/<game>"), else "assets" beside the program (a build tree). When none
    // exists the last candidate is kept and a warning lists where the assets were looked for.
    static const std::string& Root();
    static void SetRoot(std::string root);

    // The asset at `path`, or nullptr when there is none (or it can't be read; logged).
    static std::shared_ptr<Asset> Load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    // Loads on a later frame and hands the result (possibly null) to `done` on the main thread.
    static void LoadAsync(const std::string& path,
                          std::function<void(std::shared_ptr<Asset>)> done);
    // Forgets every cached asset (tests that write their own resource folders).
    static void ClearCache();
    // Number of files read from disk since start.
    static int ReadCount();
};

}  // namespace eng
