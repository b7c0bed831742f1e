/*
 * Finds a resource below the root folder by its extension-free path, wraps it in the matching
 * asset type and keeps it for later loads. Load asks the cache first and goes to ReadAsset on a
 * miss; ReadAsset takes the folder from Root, which works it out on first use. The root, the cache
 * and the read counter live in one shared state with no locking.
 */
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

struct State {
    std::string root;
    std::map<std::string, std::shared_ptr<Asset>> cache;
    int reads = 0;
};

State& S() {
    static State s;
    return s;
}

std::string DefaultRoot() {
    const AppIdentity& id = Application::identity();
    // An explicit choice beats wherever the program happens to sit.
    if (!id.assetsVariable.empty())
        if (const char* env = std::getenv(id.assetsVariable.c_str()); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc/self/exe the current directory stands in for the program's folder.
    const fs::path dir = ec ? fs::current_path(ec) : exe.parent_path();
    // Installed (beside the program, as the install layout puts them), else a build tree's.
    const fs::path candidates[] = {Application::installedAssetsPath(), dir / "assets"};
    std::string tried;
    for (const fs::path& candidate : candidates) {
        if (candidate.empty()) continue;
        if (fs::is_directory(candidate, ec)) return candidate.string();
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    Log::Warning("no assets folder found (looked in " + tried +
                 (id.assetsVariable.empty() ? "" : "; set " + id.assetsVariable) + ")");
    // This is never empty, so Root keeps it and neither the search nor the warning repeats on the
    // next call.
    return candidates[std::size(candidates) - 1].string();
}

std::shared_ptr<Asset> ReadAsset(const std::string& path) {
    const fs::path base = fs::path(Resources::Root()) / path;
    std::error_code ec;
    // The extension is appended, not substituted, so a path "Level.1" is looked up as
    // "Level.1.json".
    auto exists = [&](const char* ext) { return fs::is_regular_file(base.string() + ext, ec); };
    auto readText = [&](const std::string& file, std::string& out) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        std::ostringstream ss;
        ss << in.rdbuf();
        out = ss.str();
        ++S().reads;
        return true;
    };
    std::string text;
    // The first extension found decides: a .json that can't be read or parsed gives null even if a
    // .txt of the same name exists.
    if (exists(".json")) {
        const std::string file = base.string() + ".json";
        if (!readText(file, text)) {
            Log::Error("can't read " + file);
            return nullptr;
        }
        // With exceptions turned off, bad syntax gives a discarded value, which is tested below.
        nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
        if (tree.is_discarded() || !tree.is_object()) {
            Log::Error("template " + path + " is not a JSON object");
            return nullptr;
        }
        return std::make_shared<TemplateAsset>(path, std::move(tree));
    }
    if (exists(".txt")) {
        const std::string file = base.string() + ".txt";
        if (!readText(file, text)) {
            Log::Error("can't read " + file);
            return nullptr;
        }
        return std::make_shared<TextAsset>(path, std::move(text));
    }
    if (exists(".png")) return std::make_shared<ImageAsset>(path, base.string() + ".png");
    for (const char* ext : {".wav", ".ogg"})
        if (exists(ext)) return std::make_shared<FileAsset>(path, base.string() + ext);
    return nullptr;
}

}  // namespace

const std::string& Resources::Root() {
    if (S().root.empty()) S().root = DefaultRoot();
    return S().root;
}

void Resources::SetRoot(std::string root) {
    S().root = std::move(root);
    // Cache keys are relative to the root, so entries from the old folder would otherwise answer
    // for the new one.
    S().cache.clear();
}

std::shared_ptr<Asset> Resources::Load(const std::string& path) {
    auto& cache = S().cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Asset> asset = ReadAsset(path);
    // A failure isn't cached, so a file added later is found by the next Load.
    if (asset) cache[path] = asset;
    return asset;
}

void Resources::LoadAsync(const std::string& path,
                          std::function<void(std::shared_ptr<Asset>)> done) {
    // The closure holds its own copy of the path; the file is looked up when it runs, not now.
    Engine::Current().Dispatch([path, done = std::move(done)] { done(Load(path)); });
}

void Resources::ClearCache() {
    S().cache.clear();
}

int Resources::ReadCount() {
    return S().reads;
}

}  // namespace eng
