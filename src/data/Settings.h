#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/EncryptManager.h"

namespace QVBaseCore {

// The settings file (settings.json in the data directory, or --settings FILE): the keys of the
// outside services and the save-file key, one JSON object.
//
//   {"ANDROID_APP_KEY": "5e3fa0d24", "FLURRY_API_KEY": "QW5RT8LMN2BX7YKP3HAF", "key": "..."}
//
// A missing file is created with the defaults. A file that isn't a JSON object, or a value of
// the wrong type, is reported (file, key, what is wrong) and the default is used for what
// can't be read; the file is never rewritten then. A number outside its setting's range is
// reported (file, key, range) and the default is used. A key given twice is reported and the
// last value is taken. Keys missing from the file take their default; unknown keys are
// reported and ignored. No message ever quotes a value: the values are secrets. A file over
// 1 MB is reported and not read: the defaults are used. A file that holds settings only
// (a JSON object with no unknown key) and belongs to the player is made readable by its owner
// only; any other file, and a file reached through a symbolic link, keeps its mode.
//
// Adding a setting: a field here with its default, and one line in Entries() (with its range
// for a number).
class Settings {
  public:
    // The mediation service's app key (9 lower-case hexadecimal characters).
    std::string ANDROID_APP_KEY = "5e3fa0d24";
    // The event-analytics service's API key (20 upper-case letters and digits).
    std::string FLURRY_API_KEY = "QW5RT8LMN2BX7YKP3HAF";
    // The save file's cipher key: 16, 24 or 32 bytes (AES-128, -192, -256); the program
    // refuses to start with any other length.
    std::string key = EncryptManager::kDefaultKey;
    // The ad adapter: "IronSource" (the mediation SDK) or "Editor" (every advertisement
    // succeeds at once, no SDK). --ads on the command line wins.
    std::string AD_ADAPTER = "IronSource";
    // The simulated mediation SDK: real seconds from a load to its outcome, the chance that a
    // load fills, the chance that a show fails, how long an advertisement stays on screen, and
    // the test mode (events raised synchronously, no thread; always so when headless).
    double AD_SIM_LOAD_LATENCY = 1.5;
    double AD_SIM_FILL_RATE = 0.9;
    double AD_SIM_SHOW_FAIL_RATE = 0.05;
    double AD_SIM_WATCH_SECONDS = 5;
    bool AD_SIM_TEST_MODE = false;
    // The SDK starts as it stands in a game that has been running a while: a rewarded video
    // is loaded from the start (the balance report's runs play a level of a game under way).
    bool AD_SIM_WARM_START = false;

    static constexpr const char* kFileName = "settings.json";
    // Overrides "key" when set and not empty.
    static constexpr const char* kSaveKeyVariable = "BALLCASCADE_SAVE_KEY";

    // One setting: its name in the file, where it lives and, for a number, the values it may
    // take (inclusive).
    struct Entry {
        const char* name;
        std::variant<std::string Settings::*, bool Settings::*, int Settings::*, double Settings::*>
            member;
        double min = std::numeric_limits<double>::lowest();
        double max = std::numeric_limits<double>::max();
    };
    static const std::vector<Entry>& Entries();

    // Reads `path` (creating it with the defaults when nothing is there); every problem is
    // appended to `problems` as one sentence naming the file.
    static Settings Load(const std::string& path, std::vector<std::string>& problems);
    // Reads settings from `text`; `file` names the source in the problems.
    static Settings Parse(std::string_view text, const std::string& file,
                          std::vector<std::string>& problems);
    // As above; `isSettingsFile` tells whether `text` is a JSON object of settings only.
    static Settings Parse(std::string_view text, const std::string& file,
                          std::vector<std::string>& problems, bool& isSettingsFile);
    // The settings as the file holds them (pretty JSON, entries in table order).
    std::string ToJson() const;
};

}  // namespace QVBaseCore
