#pragma once

// Shared by the fuzz harnesses: a private data directory that each input starts from empty.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Application.h"

namespace bcfuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A data directory of the fuzzer's own, made once and emptied before each input, so files a
// run moves aside can't pile up.
class DataDir {
  public:
    DataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bc-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        eng::Application::SetDataPath(path_);
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

    // Empties the directory and writes `bytes` as `name` in it.
    void Reset(const std::string& name, const std::string& bytes) const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(e.path(), ec);
        std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    }

  private:
    std::string path_;
};

}  // namespace bcfuzz
