#pragma once

#include <optional>
#include <string>

namespace eng {

// Whole-file helpers for the few files the game keeps (save file, key-value store).
class FileUtil {
  public:
    // The file's bytes; nullopt when nothing exists at `path`. Throws std::system_error when
    // something exists but can't be read (a directory, no permission, an I/O error).
    static std::optional<std::string> ReadAll(const std::string& path);

    // Replaces `path` with `data` atomically: the bytes go to a temporary file in the same
    // directory, are flushed to disk, and the temporary is renamed over `path`. Readers see
    // either the old or the new content, never a mix; on any failure the old file is left as
    // it was and std::system_error is thrown.
    static void WriteAtomic(const std::string& path, const std::string& data);

    // Renames `path` to `path + suffix`, or to `path + suffix + ".N"` (N = 1, 2, ...) when
    // that name is taken, so an earlier copy is never overwritten. Returns the new path.
    // Throws std::system_error when the rename fails.
    static std::string MoveAside(const std::string& path, const std::string& suffix);
};

}  // namespace eng
