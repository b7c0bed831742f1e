#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "engine/platform/FileUtil.h"

namespace eng {
namespace {

// The id the holder wrote, or 0 while it hasn't yet (it writes right after locking).
long ReadPid(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && *end == '\n' && pid > 0 ? pid : 0;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& dir) : InstanceLock(std::vector<std::string>{dir}) {}

InstanceLock::InstanceLock(const std::vector<std::string>& dirs) {
    // A folder reached under two names is one folder: a second flock on it from here would
    // find it taken by ourselves.
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (const std::string& dir : dirs) {
        struct stat st {};
        if (::stat(dir.c_str(), &st) == 0) {
            const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
            seen.push_back(id);
        }
        if (!Take(dir)) {
            ReleaseAll();
            state_ = State::InUse;
            busy_ = dir;
            return;
        }
    }
}

bool InstanceLock::Take(const std::string& dir) {
    const std::string path = dir + "/" + kFileName;
    auto unavailable = [&](const std::string& why) {
        if (!problem_.empty()) problem_ += "; ";
        problem_ += path + ": " + why;
        state_ = State::Unavailable;
        return true;
    };
    std::string error;
    int fd = FileUtil::OpenInPlace(path, O_RDWR | O_CREAT, 0644, error);
    // A read-only folder may still hold the file from an earlier run: lock that one.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = FileUtil::OpenInPlace(path, O_RDONLY, 0, error);
    if (fd < 0) return unavailable(error);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            return unavailable(why);
        }
        // The holder may be between taking the lock and writing its id.
        for (int tries = 0; tries < 50 && holder_ == 0; ++tries) {
            holder_ = ReadPid(fd);
            if (holder_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(fd);
        return false;
    }
    fds_.push_back(fd);
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Best effort: the lock holds whether or not the id can be written (read-only file).
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return true;
}

void InstanceLock::ReleaseAll() {
    // The files stay: removing one would let a third run lock a new file while a second
    // still waits on the old one.
    for (const int fd : fds_) ::close(fd);
    fds_.clear();
}

InstanceLock::~InstanceLock() {
    ReleaseAll();
}

}  // namespace eng
