#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "app/clock/FrameReport.h"
#include "app/host/RunState.h"

namespace QVBaseCore {

class FrameClock;
class GameApp;
class GameHost;
class StopConditions;

// The browser build's run. A page must hand control back to the browser between frames, so
// instead of GameHost::Run's loop the browser calls Frame once per animation frame
// (emscripten_set_main_loop); each call is one turn of the same loop, so the frames, their
// order and a seed's run are the desktop's. The page's storage is mounted and loaded first,
// then the game is prepared exactly as main prepares it.
//
// Headless (`?headless` on the page: the virtual clock), each animation frame runs game
// frames until about 12 ms have gone, so a run is faster than real time, as on the desktop.
//
// When the page is hidden or left the game loses focus at once (it saves) and the storage is
// written back: a hidden page gets no more animation frames, so the window's focus events
// would only arrive when it is shown again. Shown again, the game regains focus.
//
// One tab plays at a time (the page holds a lock while its game runs): when the player opens
// the game in another tab and chooses to play there, this page's game yields (PageYield).
//
// The run's end prints the report (the desktop's) and the frame times, writes the storage
// back and calls the page's Module.onGameExit(code).
class BrowserLoop {
  public:
    // Returns at once; the run goes on in the browser's callbacks. Once per page.
    static void Start(AppOptions options);

    // The command line was refused (or answered, as --help is): the page hears the code.
    static void Refused(int code);

    // The page's visibility, from its visibilitychange and pagehide handlers.
    static void PageHidden();
    static void PageShown();
    // The player goes on in another tab: the game saves (it loses focus), stops for good
    // and the storage writes its last and freezes (BrowserStorage::Freeze), so this page
    // can't overwrite what the other tab stores next. A game still loading never starts.
    static void PageYield();

  private:
    static constexpr double kHeadlessBudgetMs = 12;

    void Begin();
    // Reads every image of the game into the renderer before the first frame. A page has no
    // thread to read them on beside the game, so otherwise each screen reads its own in its
    // first frame (the rank screen's panel and rows: a 100 ms frame on a slow phone).
    void ReadImages();
    static void Frame(void* self);
    void Finish();
    void Exit(int code);

    AppOptions options_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<StopConditions> stops_;
    std::unique_ptr<FrameClock> clock_;
    RunState run_;
    double startMs_ = 0;
    bool focused_ = true;
    bool yielded_ = false;
    FrameReport frames_;  // one entry per animation frame
};

}  // namespace QVBaseCore
