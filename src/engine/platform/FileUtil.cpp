#include "engine/platform/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "engine/platform/BrowserStorage.h"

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

namespace {

// Where a write to `path` lands: the end of its chain of symbolic links (a relative link is
// read from the link's own directory), or `path` itself when it is no link.
std::string FinalTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at(path);
    for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit on a chain of links
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at.string();
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) throw std::system_error(ec, "cannot read the link " + at.string());
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    throw std::system_error(ELOOP, std::generic_category(), path);
}

// Opens a new temporary beside `target`, named `target` + ".tmp." + six letters or digits
// (what RemoveStaleTemporaries looks for), created with `mode` less the umask.
int CreateTemporary(const std::string& target, mode_t mode, std::string& tmpPath) {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 pick{std::random_device{}()};
    std::uniform_int_distribution<size_t> any(0, sizeof kChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = target + ".tmp.";
        for (int i = 0; i < 6; ++i) tmpPath += kChars[any(pick)];
        const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

void FileUtil::WriteAtomic(const std::string& path, const std::string& data, Access access) {
    const std::string target = FinalTarget(path);
    const mode_t fresh = access == Access::OwnerOnly ? 0600 : 0666;
    // A replaced file keeps its mode (less what OwnerOnly takes away); a new one gets the
    // umask's say through open().
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const mode_t kept = old.st_mode & (access == Access::OwnerOnly ? 07700 : 07777);
    std::string tmpPath;
    Fd f{CreateTemporary(target, replacing ? (kept & 0777) : fresh, tmpPath)};
    if (f.fd < 0) ThrowErrno("cannot create a temporary file beside " + target);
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
        // open() left out what the umask holds back; a replaced file's mode is kept whole.
        if (replacing && ::fchmod(f.fd, kept) != 0) ThrowErrno("cannot set the mode of " + tmpPath);
        if (::fsync(f.fd) != 0) ThrowErrno("cannot flush " + tmpPath);
        const int fd = f.fd;
        f.fd = -1;
        if (::close(fd) != 0) ThrowErrno("cannot close " + tmpPath);
        if (::rename(tmpPath.c_str(), target.c_str()) != 0) ThrowErrno("cannot replace " + target);
    } catch (...) {
        ::unlink(tmpPath.c_str());
        throw;
    }
    // Make the rename itself durable; the new content is already in place if this fails.
    std::string dir = std::filesystem::path(target).parent_path().string();
    Fd d{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
    // In a browser the file is only in memory until the page's storage is written back.
    BrowserStorage::Persist();
}

bool FileUtil::RestrictToOwner(const std::string& path, std::string& error) {
    // The change goes through this descriptor, so what was checked is what is changed.
    Fd f{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0 && errno == ELOOP) {
        // A link: its target may be anyone's file; only say so when it is open to others.
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0 || (target.st_mode & 077) == 0) return true;
        error = "it is a symbolic link; the file it leads to is left as it is";
        return false;
    }
    if (f.fd < 0) {
        if (errno == ENOENT) return true;
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if ((st.st_mode & 077) == 0) return true;
    if (!S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        error = "it belongs to another user";
        return false;
    }
    if (::fchmod(f.fd, st.st_mode & 07700) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

int FileUtil::OpenInPlace(const std::string& path, int flags, unsigned mode, std::string& error) {
    // O_NONBLOCK so a pipe in the file's place can't hang the open; it is refused below.
    Fd f{::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                static_cast<mode_t>(mode))};
    if (f.fd < 0) {
        error = errno == ELOOP    ? "it is a symbolic link, which is left as it is"
                : errno == EISDIR ? "it is a folder"
                                  : std::string(std::strerror(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return -1;
    }
    // Writes to a regular file block as they always do.
    if (const int fl = ::fcntl(f.fd, F_GETFL);
        fl < 0 || ::fcntl(f.fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    const int fd = f.fd;
    f.fd = -1;
    return fd;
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
