#pragma once

#include <string>

namespace eng {

// The persistent integer key-value store: a JSON file ("prefs.json") in the configuration
// folder (Application::configPath), read on first use and replaced atomically (written to a
// temporary file, then renamed) on every change. It follows that folder: after
// Application::SetDataPath the next call reads the new folder's file. A file that isn't a JSON
// object of ints is logged, moved aside ("prefs.json.corrupt") and the store starts empty; a file
// that can't be read at all (permissions, I/O, a directory in its place) is logged and left alone,
// and values are then kept in memory only. A failed write is logged and the value stays in memory.
// Temporaries of a write cut short are removed when the file is read. Safe to call from any thread.
class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    // Forgets the in-memory copy so the next call reads the file again (e.g. after the file
    // was changed behind our back).
    static void Reload();
};

}  // namespace eng
