// A lock file that lets one process at a time use a piece of saved state
// (the user-defaults store of a data directory).
//
// The lock is an advisory whole-file lock the system drops when the holder
// exits or is killed, so a crash never leaves a stale lock behind. Holders
// in one process share the lock: opening the same store twice in a process
// is not a second copy of the game. The holder writes its process id into
// the file so a second copy can say who has it.
#pragma once

#include <string>

namespace engine {

class InstanceLock {
public:
    // Tries to take the lock file at path (created when missing).
    explicit InstanceLock(std::string path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process holds the lock.
    bool held() const { return m_held; }
    // When not held: true when another process has it (false when the lock
    // file could not be made at all, e.g. a read-only directory).
    bool takenByOther() const { return m_takenByOther; }
    // The process id written by the holder (0 when unknown).
    long holderPid() const { return m_holderPid; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    bool m_held = false;
    bool m_takenByOther = false;
    long m_holderPid = 0;
};

}  // namespace engine
