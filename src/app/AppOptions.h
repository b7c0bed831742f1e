#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVBaseCore {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    // --fullscreen (true) or --windowed (false); unset: as the player left the window.
    std::optional<bool> fullscreen;
    long long frames = -1;  // stop after this many frames (-1: no limit)
    double seconds = -1;    // stop after this many real seconds (the virtual clock headless)
    std::string dataDir;    // empty: the XDG data home
    std::optional<uint32_t> seed;
    std::string tracePath;
    std::string screenshotPath;
    double screenshotEvery = 0;  // seconds between numbered screenshots (0: only the last frame)
    std::string scriptPath;
    bool debugLog = false;
    bool autoplay = false;  // drop once per view by itself
    bool steer = false;     // while playing by itself, aim each cup at the best multiplier
    bool person = false;    // while playing by itself, play as a person new to the game
    bool noOffers = false;  // while playing by itself, never take an extra-ball offer
    // A file of runs to play one after another, each from a fresh engine (BatchFile).
    std::string batchPath;
    int levels = -1;         // stop after this many levels played to their end (-1: no limit)
    std::string recordPath;  // write the window's input as a replayable script
    std::string scene;       // empty, or a scene under Scenes/ to start in instead of Main
    std::vector<int> views;  // empty, or {top, bottom}: every level shows that pair of views
    // The settings file; empty: settings.json in the data directory.
    std::string settingsPath;
    // The ad adapter ("IronSource" or "Editor"); empty: the settings file's AD_ADAPTER.
    std::string adAdapter;
    // Set by a script's "0 ads by-hand" (the record of a person's windowed run).
    bool adsClosedByHand = false;

    // An advertisement waits for a press on its close mark when a person plays in a window,
    // or when a record of such a run is replayed; with nobody there it closes by itself.
    bool AdsWaitForClose() const { return adsClosedByHand || !(headless || autoplay); }
};

}  // namespace QVBaseCore
