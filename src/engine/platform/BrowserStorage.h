#pragma once

#include <functional>
#include <string>

namespace eng {

// Files that outlast the page, in the browser build: the browser keeps them in IndexedDB, so
// a folder backed by it is mounted and copied between memory and the database explicitly.
// The desktop build has none of this (its files are on disk); there every call does nothing
// and Mount calls `ready` at once.
class BrowserStorage {
  public:
    // Mounts the IndexedDB-backed folder at `dir` (created with its parents) and loads what
    // the page stored there before; `ready` runs once the files are in place, on a later turn
    // of the page's event loop. A database that can't be opened or read (a private window
    // may refuse it) is logged to the page's console and the game runs on files kept in
    // memory only: `ready` runs all the same. Call once.
    static void Mount(const std::string& dir, std::function<void()> ready);
    // Writes the folder back to the database, in the background. A call while a write is
    // under way is folded into one more write after it, so the last change always lands.
    // Does nothing once frozen.
    static void Persist();
    // Lets the writes asked for so far land, then writes nothing more for the page's life:
    // the game has moved to another tab, whose newer files this page's copy must not
    // overwrite. The page's Module.bcStorageSettled() promise resolves once the last write
    // has landed.
    static void Freeze();
};

}  // namespace eng
