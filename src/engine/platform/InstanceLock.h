#pragma once

#include <string>

namespace eng {

// One running program per data directory: an exclusive lock (flock) on the file
// `dir/instance.lock`, held from construction until destruction, so two runs can't overwrite
// each other's files or clear each other's temporaries. The holder writes its process id
// into the file for the message of the one turned away. The kernel drops the lock when the
// holder dies however it dies, so a stale file never blocks a start.
class InstanceLock {
  public:
    enum class State {
        Held,        // this process holds the directory
        InUse,       // another process holds it: holderPid()
        Unavailable  // no lock can be taken here (a read-only directory, a file system
                     // without locks): problem() says why; the caller decides
    };

    static constexpr const char* kFileName = "instance.lock";

    explicit InstanceLock(const std::string& dir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    // The holder's process id as it wrote it, or 0 when it can't be read.
    long holderPid() const { return holder_; }
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    long holder_ = 0;
    std::string problem_;
};

}  // namespace eng
