#include "engine/platform/PlayerPrefs.h"

#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"

namespace eng {
namespace {

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::string file;         // the file the values came from
    std::string keptBecause;  // non-empty: the file couldn't be read and must not be replaced
    std::map<std::string, int> values;
};

Store& Prefs() {
    static Store store;
    return store;
}

// A store holds a handful of switches; anything this big is not ours.
constexpr size_t kMaxStoreBytes = 1 << 20;

std::map<std::string, int> Parse(const std::string& text) {
    if (text.find('\0') != std::string::npos) throw std::runtime_error("a NUL byte in the text");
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

// Brings the in-memory copy in line with the file of the current data directory. A file with
// content we can't use is kept (moved aside) for the player to recover, and the store starts
// empty; a file we can't read at all stays where it is and is never written over.
void EnsureLoaded(Store& s) {
    const std::string file = Application::configPath() + "/prefs.json";
    if (s.loaded && s.file == file) return;
    s.loaded = true;
    s.file = file;
    s.values.clear();
    s.keptBecause.clear();
    FileUtil::RemoveStaleTemporaries(file);
    std::optional<std::string> text;
    try {
        text = FileUtil::ReadAll(file, kMaxStoreBytes);
        if (text) s.values = Parse(*text);
    } catch (const std::system_error& e) {
        s.keptBecause = e.what();
        Log::Error("the key-value store " + file + " can't be read (" + e.what() +
                   "); it is left as it is, and changes are kept in memory only");
    } catch (const std::exception& e) {
        s.values.clear();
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
    Store& s = Prefs();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    return it == s.values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store& s = Prefs();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = value;
    if (!s.keptBecause.empty()) return;  // logged when it was read
    try {
        FileUtil::WriteAtomic(s.file, nlohmann::json(s.values).dump());
    } catch (const std::exception& e) {
        // The value stays in memory; the next change writes the whole store again.
        Log::Error(std::string("cannot save the key-value store: ") + e.what());
    }
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = Prefs();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.values.contains(key);
}

void PlayerPrefs::Reload() {
    Store& s = Prefs();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
}

}  // namespace eng
