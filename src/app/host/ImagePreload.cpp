/*
 * Lists the PNG files under the assets folder, subfolders included; an error in the walk ends it
 * and leaves the files found so far.
 */
#include "app/host/ImagePreload.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Resources.h"

namespace QVBaseCore {

std::vector<std::string> ImagePreload::Files() {
    namespace fs = std::filesystem;
    const fs::path root = eng::Resources::Root();
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
        // As an asset's path, "Sprites/panel", joins the root: the very same string.
        fs::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        files.push_back((root / relative.generic_string()).string() + ".png");
    }
    // Directory order is unspecified, so sorting gives the same list for the same files on every
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace QVBaseCore
