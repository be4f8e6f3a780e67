/*
 * Opens and locks a file at most once per path in this process and counts its holders in a table
 * shared by all objects. The constructor either joins an entry already in the table or takes the
 * system lock and adds one; the destructor counts down and closes the descriptor with the last
 * holder. One mutex covers both, so table and lock change together.
 */
#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Locks held by this process, by path, with the number of holders.
struct Held {
    int fd = -1;
    int holders = 0;
};
// Never destroyed: stores closed by static destructors at exit still find it.
std::mutex& locksMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}
std::map<std::string, Held>& heldLocks() {
    static auto* locks = new std::map<std::string, Held>();
    return *locks;
}

long readPid(int fd) {
    // The zeroed buffer is read one byte short, so the text stays terminated; "4071\n" gives 4071,
    // an empty file 0.
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    return std::strtol(buf, nullptr, 10);
}

}  // namespace

InstanceLock::InstanceLock(std::string path) : m_path(std::move(path)) {
    std::lock_guard<std::mutex> guard(locksMutex());
    auto& locks = heldLocks();
    auto it = locks.find(m_path);
    if (it != locks.end()) {
        ++it->second.holders;
        m_held = true;
        return;
    }
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before readPid, whose pread may overwrite it.
        m_takenByOther = errno == EWOULDBLOCK;
        m_holderPid = readPid(fd);
        ::close(fd);
        return;
    }
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Old content is cleared first; the lock counts even if the number cannot be written.
    if (::ftruncate(fd, 0) == 0) {
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
    locks[m_path] = Held{fd, 1};
    m_held = true;
}

InstanceLock::~InstanceLock() {
    if (!m_held) return;
    std::lock_guard<std::mutex> guard(locksMutex());
    auto& locks = heldLocks();
    auto it = locks.find(m_path);
    if (it == locks.end() || --it->second.holders > 0) return;
    ::close(it->second.fd);  // closing the descriptor drops the lock
    locks.erase(it);
}

}  // namespace engine
