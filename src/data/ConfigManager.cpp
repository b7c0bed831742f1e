#include "data/ConfigManager.h"

#include <stdexcept>

#include "data/ConfigRows.h"
#include "data/Configs.h"
#include "data/ResourceManager.h"
#include "data/multiweightLD.h"
#include "data/nameLD.h"
#include "data/plusweightLD.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace QVBaseCore {

void ConfigManager::StartLoadConfig() {
    InitLoadAsset();
}

void ConfigManager::Fail(std::string why) {
    failure = std::move(why);
    eng::Log::Error(failure);
}

void ConfigManager::InitLoadAsset() {
    inited = false;
    failure.clear();
    ResourceManager* loader = ResourceManager::Instance();
    if (!loader) {
        Fail("the configuration can't load: no asset loader exists");
        return;
    }
    // The loader drops a request for an asset that isn't there without a callback; the start
    // would wait for it for ever. The read is cached, so the load below reuses it.
    if (!std::dynamic_pointer_cast<eng::TemplateAsset>(eng::Resources::Load(ConfigPath))) {
        Fail(std::string("the configuration ") + ConfigPath + " can't be loaded from " +
             eng::Resources::Root() + " (missing, or not a JSON template)");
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
        Fail(std::string("the configuration ") + ConfigPath + " is not an object template");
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

namespace {

// Learns where and why the JSON reader gave up on a text.
class ErrorLocator final : public nlohmann::json_sax<nlohmann::json> {
  public:
    size_t position = 0;
    std::string token;
    int id = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string& last,
                     const nlohmann::detail::exception& e) override {
        position = at;
        token = last;
        id = e.id;
        return false;
    }
};

// nlohmann's "number overflow" error.
constexpr int kNumberOverflow = 406;
// Past this many out-of-range numbers the text is refused as a whole.
constexpr int kMaxOutOfRangeNumbers = 64;

// Parses a table text, standing a kOutOfRangeNumber string in for each number beyond double
// range, so the rows around it survive. Throws nlohmann::json::exception for text that isn't
// JSON.
nlohmann::json ParseKeepingOutOfRangeNumbers(std::string text) {
    for (int replaced = 0;; ++replaced) {
        try {
            return nlohmann::json::parse(text);
        } catch (const nlohmann::json::out_of_range& e) {
            if (e.id != kNumberOverflow || replaced == kMaxOutOfRangeNumbers) throw;
            ErrorLocator where;
            nlohmann::json::sax_parse(text, &where);
            // The error position is just past the number's last character.
            if (where.id != kNumberOverflow || where.token.size() > where.position) throw;
            const size_t start = where.position - where.token.size();
            if (text.compare(start, where.token.size(), where.token) != 0) throw;
            text.replace(start, where.token.size(),
                         nlohmann::json(std::string(kOutOfRangeNumber) + where.token).dump());
        }
    }
}

}  // namespace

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
        // The reader would stop at a NUL byte and take what came before for the whole text.
        if (text->text().find('\0') != std::string::npos)
            throw std::invalid_argument("it holds a NUL byte");
        parsed = ParseKeepingOutOfRangeNumbers(text->text());
    } catch (const std::exception& e) {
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
