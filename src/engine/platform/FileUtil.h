#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace eng {

// Whole-file helpers for the few files the game keeps (save file, key-value store) and the
// files it is handed (input scripts).
class FileUtil {
  public:
    // Thrown by ReadAll when the file holds more bytes than the caller accepts.
    class TooLarge : public std::length_error {
      public:
        using std::length_error::length_error;
    };

    static constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

    // Every byte of the regular file at `path` (NUL bytes included); nullopt when nothing
    // exists there. Throws TooLarge when it holds more than `maxBytes` bytes, and
    // std::system_error when something exists but can't be read: no permission, an I/O error,
    // or not a regular file (a directory, a device, a pipe; never blocks on one).
    static std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes = kNoLimit);

    // Who may read a file that WriteAtomic writes.
    enum class Access {
        // A new file gets 0666 less the umask; a replaced file keeps its mode.
        Shared,
        // Owner only, from the first byte on: a new file is 0600 (less the umask), a replaced
        // one keeps its mode without the group and other bits.
        OwnerOnly,
    };

    // Replaces `path` with `data` atomically: the bytes go to a temporary file in the same
    // directory (`path` + ".tmp.XXXXXX"), created with its final mode, are flushed to disk,
    // and the temporary is renamed over `path`. Readers see either the old or the new
    // content, never a mix; on any failure the old file is left as it was and
    // std::system_error is thrown. When `path` is a symbolic link, the file it leads to is
    // replaced and the link stays. In the browser build the page's storage is then written
    // back (BrowserStorage::Persist), so every save reaches it.
    static void WriteAtomic(const std::string& path, const std::string& data,
                            Access access = Access::Shared);

    // Takes the group and other permission bits off the regular file at `path`, if it has
    // any and belongs to this user. Never through a link: a symbolic link at `path` whose
    // target others may read, a file of another user or something other than a regular file
    // is left as it is and reported (false, `error` says why), as is a failed change. Nothing
    // there, or nothing to take away, is fine.
    static bool RestrictToOwner(const std::string& path, std::string& error);

    // Opens the file at `path` to be written in place (a lock file, a log appended to) with
    // `flags` as for open(2) (O_CREAT makes it with `mode` less the umask), adding O_NOFOLLOW
    // and O_CLOEXEC. Only a regular file is opened: a symbolic link at `path` (whatever it
    // leads to), a folder, a device or a pipe is refused without being touched, and so is any
    // other failure. Returns the descriptor, or -1 with `error` set to the reason (without
    // the path). Never blocks on a pipe.
    static int OpenInPlace(const std::string& path, int flags, unsigned mode, std::string& error);

    // Removes the temporaries that WriteAtomic(path, ...) leaves behind when the process is
    // killed mid-write. Only regular files named exactly like ours are touched. Returns how
    // many were removed; never throws.
    static int RemoveStaleTemporaries(const std::string& path);

    // Renames `path` to `path + suffix`, or to `path + suffix + ".N"` (N = 1, 2, ...) when
    // that name is taken, so an earlier copy is never overwritten. Returns the new path.
    // Throws std::system_error when the rename fails.
    static std::string MoveAside(const std::string& path, const std::string& suffix);
};

}  // namespace eng
