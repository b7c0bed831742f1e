#include "engine/platform/PlayerPrefs.h"

#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"

namespace eng {
namespace {

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::string file;  // the file the values came from
    std::map<std::string, int> values;
};

Store& State() {
    static Store store;
    return store;
}

std::map<std::string, int> Parse(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    std::map<std::string, int> values;
    for (const auto& [key, value] : doc.items()) {
        const bool fits = value.is_number_integer() &&
                          (value.is_number_unsigned()
                               ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                               : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                     value.get<int64_t>() <= std::numeric_limits<int>::max());
        if (!fits) throw std::runtime_error("the value of \"" + key + "\" is not an int");
        values[key] = value.get<int>();
    }
    return values;
}

// Brings the in-memory copy in line with the file of the current data directory. A file we
// can't use is kept (moved aside) for the player to recover, and the store starts empty.
void EnsureLoaded(Store& s) {
    const std::string file = Application::persistentDataPath() + "/prefs.json";
    if (s.loaded && s.file == file) return;
    s.loaded = true;
    s.file = file;
    s.values.clear();
    try {
        if (auto text = FileUtil::ReadAll(file)) s.values = Parse(*text);
    } catch (const std::exception& e) {
        std::string where = "it could not be moved aside";
        try {
            where = "moved it to " + FileUtil::MoveAside(file, ".corrupt");
        } catch (const std::exception&) {
        }
        Log::Error("the key-value store " + file + " is unusable (" + e.what() + "); " + where +
                   " and starting with no stored values");
    }
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    return it == s.values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = value;
    try {
        FileUtil::WriteAtomic(s.file, nlohmann::json(s.values).dump());
    } catch (const std::exception& e) {
        // The value stays in memory; the next change writes the whole store again.
        Log::Error(std::string("cannot save the key-value store: ") + e.what());
    }
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.values.contains(key);
}

void PlayerPrefs::Reload() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
}

}  // namespace eng
