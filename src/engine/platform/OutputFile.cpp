/*
 * Writes a file straight through its descriptor, with an empty error string standing for success.
 * Open resets that state, Write stops once it is set, and Close reports it, so a caller can check
 * just the last result.
 */
#include "engine/platform/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

OutputFile::~OutputFile() {
    Close();
}

void OutputFile::Fail(int errnum) {
    // Keeps the first reason; a later failing close can't replace it.
    if (error_.empty()) error_ = std::strerror(errnum);
}

bool OutputFile::Open(const std::string& path) {
    Close();
    path_ = path;
    error_.clear();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) Fail(errno);
    return fd_ >= 0;
}

bool OutputFile::Write(std::string_view data) {
    if (fd_ < 0 || !ok()) return false;
    while (!data.empty()) {
        const ssize_t n = ::write(fd_, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, and retrying it could loop forever.
            Fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool OutputFile::Close() {
    if (fd_ >= 0 && ::close(fd_) != 0) Fail(errno);
    fd_ = -1;
    return ok();
}

bool OutputFile::WriteWhole(const std::string& path, std::string_view data, std::string& error) {
    OutputFile file;
    const bool done = file.Open(path) && file.Write(data) && file.Close();
    if (!done) error = file.error();
    return done;
}

}  // namespace eng
