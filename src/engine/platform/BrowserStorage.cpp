/*
 * Keeps a folder of the browser build's in-memory file system in step with IndexedDB. Mount stores
 * a callback, mounts the folder and loads the saved files into memory; the callback runs once that
 * load has ended, well or badly. After a good load Persist writes memory back, one write at a
 * time, until Freeze stops new requests. Outside the browser Mount calls back at once and the
 * other two do nothing.
 */
#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

std::function<void()>& Ready() {
    static std::function<void()> ready;
    return ready;
}

}  // namespace

// Called by the page once the stored files are loaded.
extern "C" EMSCRIPTEN_KEEPALIVE void bc_storage_loaded() {
    // Swapping empties the slot before the call, so a repeated call finds nothing to run and the
    // callback may itself store a new one.
    std::function<void()> ready;
    ready.swap(Ready());
    if (ready) ready();
}

// The write-back lives on the page's Module (Module.bcPersist), beside the mount it belongs to;
// Module.bcStorageSettled() tells the page when no write is under way.
EM_JS(void, bc_storage_mount, (const char* dir), {
    var path = UTF8ToString(dir);
    var state = {busy : false, again : false, mounted : false, frozen : false, settled : []};
    function write() {
        // Requests during a write collapse into one repeat: three calls while busy lead to a
        // single further write, which picks up all their changes.
        if (state.busy) {
            state.again = true;
            return;
        }
        state.busy = true;
        FS.syncfs(
            false, function(err) {
                state.busy = false;
                if (err)
                    console.error("storage: the saved files could not be written back: " + err);
                // The waiting promises stay pending through the repeat, so they resolve after the
                // last requested write has ended, even if it failed.
                if (state.again) {
                    state.again = false;
                    write();
                    return;
                }
                var waiting = state.settled;
                state.settled = [];
                waiting.forEach(function(resolve) { resolve(); });
            });
    }
    Module.bcPersist = function() {
        // After a failed load `mounted` stays false, so a folder lacking the saved files cannot
        // replace them in the store.
        if (state.mounted && !state.frozen) write();
    };
    Module.bcFreezeStorage = function() {
        // A write under way still finishes, along with its queued repeat.
        state.frozen = true;
    };
    Module.bcStorageSettled = function() {
        return new Promise(function(resolve) {
            if (state.busy)
                state.settled.push(resolve);
            else
                resolve();
        });
    };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.error("storage: no lasting storage for " + path + " (" + e +
                      "); this visit's progress is kept in memory only");
        // The timer lets Mount return before the callback runs, as it does when the load succeeds.
        setTimeout(
            function() { Module._bc_storage_loaded(); }, 0);
        return;
    }
    FS.syncfs(
        true, function(err) {
            if (err)
                console.error("storage: the saved files could not be read (" + err +
                              "); this visit's progress is kept in memory only");
            else
                state.mounted = true;
            Module._bc_storage_loaded();
        });
});

EM_JS(void, bc_storage_persist, (), {
    if (Module.bcPersist) Module.bcPersist();
});

EM_JS(void, bc_storage_freeze, (), {
    if (Module.bcFreezeStorage) Module.bcFreezeStorage();
});

namespace eng {

void BrowserStorage::Mount(const std::string& dir, std::function<void()> ready) {
    Ready() = std::move(ready);
    bc_storage_mount(dir.c_str());
}

void BrowserStorage::Persist() {
    bc_storage_persist();
}

void BrowserStorage::Freeze() {
    bc_storage_freeze();
}

}  // namespace eng

#else

namespace eng {

void BrowserStorage::Mount(const std::string&, std::function<void()> ready) {
    if (ready) ready();
}

void BrowserStorage::Persist() {}

void BrowserStorage::Freeze() {}

}  // namespace eng

#endif
