#include "engine/platform/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace eng {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Closes the descriptor on every path out of a function.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::string> FileUtil::ReadAll(const std::string& path, size_t maxBytes) {
    // O_NONBLOCK so a pipe in the file's place can't hang the open; it is refused below.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        ThrowErrno("cannot open " + path);
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) ThrowErrno("cannot read " + path);
    if (S_ISDIR(st.st_mode)) throw std::system_error(EISDIR, std::generic_category(), path);
    if (!S_ISREG(st.st_mode))
        throw std::system_error(EINVAL, std::generic_category(), path + " is not a regular file");
    auto tooLarge = [&] {
        return TooLarge(path + " holds more than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) throw tooLarge();
    std::string data;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot read " + path);
        }
        if (n == 0) break;
        // The file may grow while it is read: the limit holds for what is actually read.
        if (static_cast<size_t>(n) > maxBytes - data.size()) throw tooLarge();
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

void FileUtil::WriteAtomic(const std::string& path, const std::string& data) {
    std::string tmpName = path + ".tmp.XXXXXX";
    std::vector<char> tmp(tmpName.begin(), tmpName.end());
    tmp.push_back('\0');
    Fd f{::mkostemp(tmp.data(), O_CLOEXEC)};
    if (f.fd < 0) ThrowErrno("cannot create a temporary file beside " + path);
    const std::string tmpPath(tmp.data());
    try {
        size_t written = 0;
        while (written < data.size()) {
            ssize_t n = ::write(f.fd, data.data() + written, data.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                ThrowErrno("cannot write " + tmpPath);
            }
            written += static_cast<size_t>(n);
        }
        // mkostemp makes the file 0600: keep the mode of the file being replaced, if any.
        struct stat old {};
        const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        if (::fchmod(f.fd, mode) != 0) ThrowErrno("cannot set the mode of " + tmpPath);
        if (::fsync(f.fd) != 0) ThrowErrno("cannot flush " + tmpPath);
        const int fd = f.fd;
        f.fd = -1;
        if (::close(fd) != 0) ThrowErrno("cannot close " + tmpPath);
        if (::rename(tmpPath.c_str(), path.c_str()) != 0) ThrowErrno("cannot replace " + path);
    } catch (...) {
        ::unlink(tmpPath.c_str());
        throw;
    }
    // Make the rename itself durable; the new content is already in place if this fails.
    std::string dir = std::filesystem::path(path).parent_path().string();
    Fd d{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

int FileUtil::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp.";
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // mkostemp fills the six X with letters and digits.
    auto ours = [&](const std::string& name) {
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            return false;
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0; });
    };
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (ours(it->path().filename().string()) && it->is_regular_file(statError) &&
            fs::remove(it->path(), statError))
            ++removed;
    }
    return removed;
}

std::string FileUtil::MoveAside(const std::string& path, const std::string& suffix) {
    std::string target = path + suffix;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = path + suffix + "." + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) ThrowErrno("cannot move " + path + " aside");
    return target;
}

}  // namespace eng
