#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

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

InstanceLock::InstanceLock(const std::string& dir) {
    const std::string path = dir + "/" + kFileName;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only directory may still hold the file from an earlier run: lock that one.
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        problem_ = path + ": " + std::strerror(errno);
        return;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            problem_ = path + ": " + std::strerror(errno);
            return;
        }
        state_ = State::InUse;
        // The holder may be between taking the lock and writing its id.
        for (int tries = 0; tries < 50 && holder_ == 0; ++tries) {
            holder_ = ReadPid(fd_);
            if (holder_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return;
    }
    state_ = State::Held;
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Best effort: the lock holds whether or not the id can be written (read-only file).
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

InstanceLock::~InstanceLock() {
    // The file stays: removing it would let a third run lock a new file while a second
    // still waits on the old one.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
