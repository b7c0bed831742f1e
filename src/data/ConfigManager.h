#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/assets/Asset.h"

namespace eng {
class Object;
}

namespace QVBaseCore {

// Loads the configuration template, files its text assets by name and has every table parse
// its text. `Inited()` turns true once all tables are read and stays true. A template that is
// missing or isn't one (not JSON, not an object tree) never loads: `Failure()` says so, and
// no level can be placed.
class ConfigManager : public Singleton<ConfigManager> {
  public:
    static constexpr const char* ConfigPath = "configs/Config";

    // Called once after the tables are read; the game sets none.
    std::function<void()> OnConfigLoaded;

    void StartLoadConfig();
    void InitLoadAsset();
    void loadAssetCall(int index, eng::Object* obj, const std::any& userdata);
    void AddConfigData(const std::string& keystr, std::shared_ptr<eng::TextAsset> value);
    void LoadConfig();
    // The text filed under `type`, or null.
    std::shared_ptr<eng::TextAsset> LoadConfigBundleFromPath(const std::string& type) const;
    bool Inited() const { return inited; }
    // Why the configuration can't be loaded, naming the asset; empty while it loads or once
    // it has.
    const std::string& Failure() const { return failure; }

  private:
    void Fail(std::string why);

    bool inited = false;
    std::string failure;
    std::map<std::string, std::shared_ptr<eng::TextAsset>> relayConfigs;
};

}  // namespace QVBaseCore
