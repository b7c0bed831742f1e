#pragma once

#include <string>
#include <string_view>

namespace eng {

// A file the run writes for someone to read afterwards (a trace, an input record, a
// screenshot). Every write is checked: the first failure (a full disk, a file that takes no
// writes such as /proc/version) is kept with its reason, and later writes are not attempted,
// so the run can fail naming the file instead of leaving a short file behind in silence. A
// failed write takes back what it wrote of its data (a line written in one call is whole or
// absent), and closing a failed regular file removes it: what is left is only ever whole.
class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or truncates `path` (new files get 0666 less the umask). False, with error()
    // set, when it can't be opened.
    bool Open(const std::string& path);
    // Appends all of `data`; false once any write has failed.
    bool Write(std::string_view data);
    // Closes the file (a failed close is a failed write); true when every write succeeded.
    // Otherwise a regular file is removed (a device or pipe such as /dev/stdout stays).
    bool Close();

    bool isOpen() const { return fd_ >= 0; }
    bool ok() const { return error_.empty(); }
    // The reason of the first failure ("No space left on device"), or empty.
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    // Writes `data` as the whole content of `path`; false with the reason in `error`.
    static bool WriteWhole(const std::string& path, std::string_view data, std::string& error);

  private:
    void Fail(int errnum);

    int fd_ = -1;
    bool regular_ = false;  // a regular file: taken back on failure (a pipe can't be)
    size_t written_ = 0;    // bytes of whole writes so far
    std::string path_;
    std::string error_;
};

}  // namespace eng
