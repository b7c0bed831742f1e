#include "data/ConfigManager.h"

#include "data/Configs.h"
#include "data/ResourceManager.h"
#include "data/multiweightLD.h"
#include "data/nameLD.h"
#include "data/plusweightLD.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace QVBaseCore {

void ConfigManager::StartLoadConfig() {
    InitLoadAsset();
}

void ConfigManager::InitLoadAsset() {
    inited = false;
    ResourceManager* loader = ResourceManager::Instance();
    if (!loader) {
        eng::Log::Error("the configuration can't load: no asset loader exists");
        return;
    }
    loader->Load(ConfigPath, ResType::Config, 0, {},
                 [this](int index, eng::Object* obj, const std::any& userdata) {
                     loadAssetCall(index, obj, userdata);
                 });
}

void ConfigManager::loadAssetCall(int, eng::Object* obj, const std::any&) {
    auto* go = dynamic_cast<eng::GameObject*>(obj);
    if (!go) {
        eng::Log::Error("Load config asset failed !!!");
        return;
    }
    // The configuration lives as long as the game; it joins the screen manager's object once
    // the screens exist, until then it stays a root that survives scene changes.
    go->DontDestroyOnLoad();
    if (Configs* configs = go->GetComponent<Configs>()) {
        for (auto& asset : configs->mConfigs)
            if (asset) AddConfigData(asset->name(), asset);
    } else {
        eng::Log::Error(std::string(ConfigPath) +
                        " has no Configs component: no table can be read");
    }
    LoadConfig();
    inited = true;
    if (OnConfigLoaded) OnConfigLoaded();
}

void ConfigManager::AddConfigData(const std::string& keystr,
                                  std::shared_ptr<eng::TextAsset> value) {
    auto [it, added] = relayConfigs.try_emplace(keystr, value);
    if (!added) {
        it->second = std::move(value);
        eng::Log::Warning("config be Loaded twice");
    }
}

void ConfigManager::LoadConfig() {
    multiweightLD::instance().StartLoad();
    plusweightLD::instance().StartLoad();
    nameLD::instance().StartLoad();
}

std::shared_ptr<eng::TextAsset> ConfigManager::LoadConfigBundleFromPath(
    const std::string& type) const {
    auto it = relayConfigs.find(type);
    return it == relayConfigs.end() ? nullptr : it->second;
}

std::vector<nlohmann::json> ParseConfigTable(const std::string& assetName) {
    std::vector<nlohmann::json> rows;
    auto text = ConfigManager::instance().LoadConfigBundleFromPath(assetName);
    if (!text) {
        eng::Log::Error("config table \"" + assetName +
                        "\": no text asset of that name; the table is empty");
        return rows;
    }
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text->text());
    } catch (const nlohmann::json::parse_error& e) {
        eng::Log::Error("config table \"" + assetName + "\" is not valid JSON (" + e.what() +
                        "); the table is empty");
        return rows;
    }
    if (!parsed.is_array()) {
        eng::Log::Error("config table \"" + assetName +
                        "\" must be a JSON array of rows; the table is empty");
        return rows;
    }
    for (auto& e : parsed) rows.push_back(std::move(e));
    return rows;
}

}  // namespace QVBaseCore
