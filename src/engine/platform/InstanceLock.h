#pragma once

#include <string>
#include <vector>

namespace eng {

// One running program per folder it writes: an exclusive lock (flock) on the file
// `dir/instance.lock` of each folder, held from construction until destruction, so two runs
// can't overwrite each other's files or clear each other's temporaries, even when one run's
// data folder is another's configuration or state folder. The same folder named twice (or
// under two names) is locked once. The holder writes its process id into each file for the
// message of the one turned away. The kernel drops the locks when the holder dies however it
// dies, so a stale file never blocks a start.
//
// Only a regular file is used as a lock: a symbolic link, a folder, a pipe or a device named
// instance.lock is left as it is (never written through) and that folder counts as one where
// no lock can be taken.
class InstanceLock {
  public:
    enum class State {
        Held,        // this process holds every folder
        InUse,       // another process holds busyFolder() (holderPid()); nothing is held
        Unavailable  // no lock can be taken in some folder (a read-only folder, a file system
                     // without locks, a link in the lock's place): problem() says where and
                     // why; the other folders are held; the caller decides
    };

    static constexpr const char* kFileName = "instance.lock";

    explicit InstanceLock(const std::string& dir);
    explicit InstanceLock(const std::vector<std::string>& dirs);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    // When InUse: the folder another process holds.
    const std::string& busyFolder() const { return busy_; }
    // The holder's process id as it wrote it, or 0 when it can't be read.
    long holderPid() const { return holder_; }
    const std::string& problem() const { return problem_; }

  private:
    // Locks `dir`; false when another process holds it.
    bool Take(const std::string& dir);
    void ReleaseAll();

    std::vector<int> fds_;
    State state_ = State::Held;
    std::string busy_;
    long holder_ = 0;
    std::string problem_;
};

}  // namespace eng
