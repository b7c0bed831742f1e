#pragma once

#include <string>

namespace eng {

// The persistent integer key-value store: a JSON file ("prefs.json") in the data directory,
// read on first use and replaced atomically (written to a temporary file, then renamed) on
// every change.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    // Forgets the in-memory copy so the next call reads the file again (tests, data-dir change).
    static void Reload();
};

}  // namespace eng
