#include "engine/platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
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
    written_ = 0;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        Fail(errno);
        return false;
    }
    struct stat st {};
    regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    return true;
}

bool OutputFile::Write(std::string_view data) {
    if (fd_ < 0 || !ok()) return false;
    const size_t size = data.size();
    while (!data.empty()) {
        const ssize_t n = ::write(fd_, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A full disk, a size limit (EFBIG), a reader gone (EPIPE): all the same failure.
            // What this call wrote of its data goes again, so no half line stays behind.
            Fail(n < 0 ? errno : ENOSPC);
            if (regular_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) Fail(errno);
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    written_ += size;
    return true;
}

bool OutputFile::Close() {
    if (fd_ < 0) return ok();
    if (::close(fd_) != 0) Fail(errno);
    fd_ = -1;
    // A file that is not whole misleads whoever reads it later; the failure names it instead.
    if (!ok() && regular_) ::unlink(path_.c_str());
    return ok();
}

bool OutputFile::WriteWhole(const std::string& path, std::string_view data, std::string& error) {
    OutputFile file;
    const bool done = file.Open(path) && file.Write(data) && file.Close();
    if (!done) error = file.error();
    return done;
}

}  // namespace eng
