#pragma once

// Helpers shared by the benchmark programs: the game built by the program's host, loading the
// game's authored templates, medians, a fresh data directory.

#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/GameHost.h"
#include "app/host/HostConfig.h"
#include "core/EventManager.h"
#include "data/ConfigManager.h"
#include "data/UserInfoManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/GameObject.h"

namespace benchsupport {

// Median of `samples` (0 when empty).
inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), mid, samples.end());
    return *mid;
}

// The template at a resource path ("Prefabs/Level/Level-L4"); throws when it is missing, so a
// benchmark never runs on a scene it did not mean to load.
inline nlohmann::json LoadTemplate(const std::string& path) {
    auto asset = eng::Resources::Load<eng::TemplateAsset>(path);
    if (!asset)
        throw std::runtime_error("no template " + path + " under " + eng::Resources::Root());
    return asset->tree();
}

// The start scene's description (scenes are templates kept outside the resource paths).
inline nlohmann::json LoadScene(const std::string& name) {
    const std::string file = eng::Resources::Root() + "/Scenes/" + name + ".json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("no scene file " + file);
    return nlohmann::json::parse(in);
}

// A direct child of `tree` by name; throws when there is none.
inline nlohmann::json Child(const nlohmann::json& tree, const std::string& name) {
    if (tree.contains("children"))
        for (const auto& c : tree["children"])
            if (c.value("name", "") == name) return c;
    throw std::runtime_error("no child " + name + " in " + tree.value("name", "?"));
}

// A copy of `tree` keeping only the components whose type passes `keep` (children too).
template <class Keep>
nlohmann::json Filtered(const nlohmann::json& tree, const Keep& keep) {
    nlohmann::json out = tree;
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : tree.value("components", nlohmann::json::array()))
        if (keep(c.value("type", ""))) comps.push_back(c);
    out["components"] = comps;
    nlohmann::json children = nlohmann::json::array();
    for (const auto& ch : tree.value("children", nlohmann::json::array()))
        children.push_back(Filtered(ch, keep));
    out["children"] = children;
    return out;
}

// A fresh data directory, so every run starts from a new player's first level; removed with
// everything in it at the end. `path` is empty when none could be made.
struct TempData {
    std::string path;
    TempData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bc-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempData() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempData(const TempData&) = delete;
    TempData& operator=(const TempData&) = delete;
};

// This thread's CPU time in seconds. Whole-level benchmarks time with it: on a shared machine
// wall time also holds whatever else ran on the core meanwhile.
inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times the engine systems added between a ClockStart and a ClockStop (the physics world, the
// render system), in CPU time: their fixed steps and their drawing.
struct SystemClock {
    double start = 0;
    double total = 0;
};
struct ClockStart final : eng::EngineSystem {
    SystemClock& clock;
    explicit ClockStart(SystemClock& c) : clock(c) {}
    void FixedStep(float) override { clock.start = CpuSeconds(); }
    void Draw() override { clock.start = CpuSeconds(); }
};
struct ClockStop final : eng::EngineSystem {
    SystemClock& clock;
    explicit ClockStop(SystemClock& c) : clock(c) {}
    void FixedStep(float) override { clock.total += CpuSeconds() - clock.start; }
    void Draw() override { clock.total += CpuSeconds() - clock.start; }
};

// Adds a ClockStart right before and a ClockStop right after the host's system `system`
// ("PhysicsWorld", "RenderSystem"), so `clock` times it and nothing else.
inline void TimeSystem(QVBaseCore::HostConfig& config, std::string_view system,
                       SystemClock& clock) {
    auto wrap = [system = std::string(system), &clock](QVBaseCore::HostConfig::SystemHook earlier,
                                                       bool before) {
        return [=, &clock](eng::Engine& engine, std::string_view name) {
            if (earlier) earlier(engine, name);
            if (name != system) return;
            if (before)
                engine.AddSystem<ClockStart>(clock);
            else
                engine.AddSystem<ClockStop>(clock);
        };
    };
    config.beforeSystem = wrap(config.beforeSystem, true);
    config.afterSystem = wrap(config.afterSystem, false);
}

// The host as the program builds it from `config`, with its start scene (options.scene, or
// the game's own) loaded, keeping its data in `dataDir`. Throws when the scene can't be loaded.
inline std::unique_ptr<QVBaseCore::GameHost> SceneHost(const std::string& dataDir,
                                                       QVBaseCore::HostConfig config) {
    eng::Application::SetDataPath(dataDir);
    // A new player each time: the record (read from the fresh directory) and the bus.
    QVBaseCore::UserInfoManager::Depose();
    QVBaseCore::EventManager::Depose();
    QVBaseCore::ConfigManager::Depose();
    auto host = std::make_unique<QVBaseCore::GameHost>(std::move(config));
    if (!host->LoadStartScene()) throw std::runtime_error("the start scene can't be loaded");
    return host;
}

// The game as the program builds it, headless on the virtual clock with seed 7, playing by
// itself from a new player's first level in `dataDir`: the host with the start scene loaded.
// Throws when the scene can't be loaded.
inline std::unique_ptr<QVBaseCore::GameHost> PlayingHost(const std::string& dataDir,
                                                         QVBaseCore::HostConfig config) {
    config.options.autoplay = true;
    return SceneHost(dataDir, std::move(config));
}

// PlayingHost, or null with the reason in `error` when the game can't start.
inline std::unique_ptr<QVBaseCore::GameHost> StartPlaying(const std::string& dataDir,
                                                          QVBaseCore::HostConfig config,
                                                          std::string& error) {
    try {
        return PlayingHost(dataDir, std::move(config));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// The components that draw: a ball's look (BallLook) is a ShapeRenderer of its own type.
inline bool IsDrawing(const std::string& type) {
    return type == "Camera" || type == "ShapeRenderer" || type == "BallLook";
}

// The start scene's camera over the bottom view "Prefabs/Level/Level-L4" with `count` balls on
// a jittered grid over it, a sixth in the plain look, the rest in a skin (drawing components
// only). Throws when the view holds fewer.
inline void PlaceBottomViewBalls(int count) {
    const nlohmann::json scene = LoadScene("Main");
    nlohmann::json cameraTree = Child(scene, "Main Camera");
    cameraTree["position"] = nlohmann::json::array({0, 0, -10});
    eng::TemplateLoader::Instantiate(cameraTree, nullptr, "Main Camera");
    const char* level = "Prefabs/Level/Level-L4";
    eng::TemplateLoader::Instantiate(Filtered(LoadTemplate(level), IsDrawing), nullptr, level);
    nlohmann::json ballTree = Filtered(Child(Child(scene, "BallManager"), "Ball"), IsDrawing);
    ballTree["active"] = true;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
    const float cell = 0.15f;
    int made = 0;
    for (float y = -5.5f; y <= 5.5f && made < count; y += cell)
        for (float x = -3.0f; x <= 3.0f && made < count; x += cell, ++made) {
            eng::GameObject* ball = eng::TemplateLoader::Instantiate(ballTree, nullptr, "Ball");
            ball->transform().SetPosition({x + jitter(rng), y + jitter(rng)});
            ball->transform().SetLocalEulerAngles({0, 0, static_cast<float>(made * 37 % 360)});
            if (made % 6 != 0) {
                ball->Find("Yumi")->SetActive(false);
                ball->Find("Skins")->child(static_cast<size_t>(made % 5))->SetActive(true);
            }
        }
    if (made != count) throw std::runtime_error("the view holds fewer balls than asked for");
}

inline bool IsPhysics(const std::string& type) {
    return type == "Rigidbody" || type.ends_with("Collider");
}

}  // namespace benchsupport
