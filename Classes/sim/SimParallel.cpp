// Many runs: one after another in this process, or one forked child per run.
//
// A child plays its run and writes the result's text form into a pipe; the
// parent reads every pipe as data arrives (results can exceed a pipe's
// buffer), reaps the child and parses the text into slot k. Progress goes
// through a shared anonymous mapping of one counter per run.
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include <thread>

#include "Classes/sim/SimRun.h"

namespace fishsim {

namespace {

// Plays the requested runs and leaves the result of run k in slot k, whatever order they finish
// in. RunAll picks the way: with one job RunSequential plays each run on a worker thread while the
// calling thread reports progress; otherwise a loop keeps up to `jobs` forked children going and
// collects their text with poll. A Child entry ties a process to its pipe, its run number and the
// text received so far. In both ways run k gets seed + k, so the number of jobs does not change
// which seeds are played.
struct Child {
    pid_t pid = -1;
    int fd = -1;
    int run = -1;
    std::string text;
};

// Shared progress counters; lock-free atomics work across fork.
class SharedCounters {
public:
    // Has to be built before the first fork, since children share these pages by inheriting the
    // mapping.
    explicit SharedCounters(size_t n) : m_n(n) {
        // A mapping of length 0 is refused by mmap, so room for at least one counter is asked for.
        void* p = ::mmap(nullptr, sizeof(std::atomic<long long>) * std::max<size_t>(n, 1),
                         PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            m_p = static_cast<std::atomic<long long>*>(p);
            for (size_t i = 0; i < n; ++i) new (&m_p[i]) std::atomic<long long>(0);
        }
    }
    ~SharedCounters() {
        if (m_p != nullptr)
            ::munmap(m_p, sizeof(std::atomic<long long>) * std::max<size_t>(m_n, 1));
    }
    SharedCounters(const SharedCounters&) = delete;
    SharedCounters& operator=(const SharedCounters&) = delete;
    // Null when the mapping failed; sum() then stays at 0, so the progress display stands still.
    std::atomic<long long>* at(size_t i) { return m_p != nullptr ? &m_p[i] : nullptr; }
    long long sum() const {
        long long s = 0;
        for (size_t i = 0; m_p != nullptr && i < m_n; ++i)
            s += m_p[i].load(std::memory_order_relaxed);
        return s;
    }

private:
    size_t m_n;
    std::atomic<long long>* m_p = nullptr;
};

// A pipe may accept just part of a large text, so the rest is offered again until all of it is
// gone. A signal during the write is no failure.
bool WriteAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool RunSequential(const SimOptions& o, std::vector<SimResult>& runs, std::string& error,
                   const std::function<void(long long, long long)>& onProgress) {
    const long long planned = PlannedFrames(o) * o.runs;
    long long doneBefore = 0;
    for (int k = 0; k < o.runs; ++k) {
        // Fresh for each run, because the frames of earlier runs are already counted in
        // doneBefore.
        std::atomic<long long> progress{0};
        std::atomic<bool> finished{false};
        bool ok = false;
        std::string err;
        // The server runs on one worker thread at a time; this thread only
        // reads the progress counter, until the run ends for any reason (a
        // run that fails to start never reaches its planned frames).
        std::thread worker([&] {
            ok = RunOne(o, o.seed + k, runs[k], err, &progress);
            // Set after the result and error text are stored, and also when the run fails, so the
            // loop below can't wait for frames that won't come.
            finished.store(true, std::memory_order_release);
        });
        // Without a callback there is nothing to report, and the thread goes straight to the join.
        while (onProgress && !finished.load(std::memory_order_acquire)) {
            onProgress(doneBefore + progress.load(std::memory_order_relaxed), planned);
            if (progress.load(std::memory_order_relaxed) >= PlannedFrames(o)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        // `ok`, `err` and runs[k] are written by the worker, so they may be read after this join
        // and not before.
        worker.join();
        if (!ok) {
            error = err;
            return false;
        }
        // Advances by the planned frames, not the played ones: with 3 runs of 1000 frames the
        // second starts at 1000 of 3000 even if the first ended early.
        doneBefore += PlannedFrames(o);
    }
    if (onProgress) onProgress(planned, planned);
    return true;
}

}  // namespace

bool RunAll(const SimOptions& o, std::vector<SimResult>& runs, std::string& error,
            const std::function<void(long long, long long)>& onProgress) {
    runs.assign(static_cast<size_t>(o.runs), SimResult{});
    // hardware_concurrency may return 0 when the number of cores is unknown, which counts as 1
    // here.
    int jobs =
        o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    jobs = std::min(jobs, o.runs);
    if (jobs <= 1) return RunSequential(o, runs, error, onProgress);

    SharedCounters progress(static_cast<size_t>(o.runs));
    const long long planned = PlannedFrames(o) * o.runs;
    std::vector<Child> active;
    int next = 0;
    bool failed = false;
    // Empties the output buffers before forking, so no child starts with a copy of text that is
    // still waiting to be printed.
    std::fflush(stdout);
    std::fflush(stderr);
    while (next < o.runs || !active.empty()) {
        while (!failed && next < o.runs && static_cast<int>(active.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                error = "pipe failed";
                failed = true;
                break;
            }
            // Fixed before the fork, so parent and child agree on the run's seed, counter and
            // result slot.
            const int k = next++;
            const pid_t pid = ::fork();
            if (pid < 0) {
                ::close(fds[0]);
                ::close(fds[1]);
                error = "fork failed";
                failed = true;
                break;
            }
            if (pid == 0) {
                ::close(fds[0]);
                // The child inherits the parent's read ends of the other pipes and has no use for
                // them.
                for (const Child& c : active) ::close(c.fd);
                SimResult r;
                std::string err;
                std::ostringstream text;
                if (RunOne(o, o.seed + k, r, err, progress.at(static_cast<size_t>(k)))) {
                    r.Write(text);
                } else {
                    // The parent recognises a failed run by this prefix. The exit status tells
                    // something else: whether the text could be delivered.
                    text << "error " << err << "\n";
                }
                const bool sent = WriteAll(fds[1], text.str());
                ::close(fds[1]);
                ::_exit(sent ? 0 : 1);
            }
            ::close(fds[1]);
            // The parent has given up its write end by now; otherwise it would not see the end of
            // the output when the child exits.
            active.push_back({pid, fds[0], k, {}});
        }
        // After a failure the loop goes on until the running children have ended, so each of them
        // is still reaped.
        if (failed && next < o.runs) next = o.runs;  // start nothing more
        if (active.empty()) break;

        std::vector<pollfd> polls;
        for (const Child& c : active) polls.push_back({c.fd, POLLIN, 0});
        // The timeout lets progress be reported about five times a second even when no child is
        // sending.
        const int ready = ::poll(polls.data(), polls.size(), 200);
        if (onProgress) onProgress(progress.sum(), planned);
        if (ready <= 0) continue;
        // Goes backwards because entries are erased on the way: those still to be visited keep
        // their index and so still match `polls`.
        for (size_t i = active.size(); i-- > 0;) {
            if ((polls[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            char buf[65536];
            const ssize_t n = ::read(active[i].fd, buf, sizeof(buf));
            if (n > 0) {
                active[i].text.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // End of the child's output: reap it and parse what it sent.
            Child c = std::move(active[i]);
            active.erase(active.begin() + static_cast<long>(i));
            ::close(c.fd);
            int status = 0;
            ::waitpid(c.pid, &status, 0);
            std::istringstream in(c.text);
            if (c.text.rfind("error ", 0) == 0) {
                error = c.text.substr(6);
                while (!error.empty() && error.back() == '\n') error.pop_back();
                failed = true;
            } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
                       !runs[static_cast<size_t>(c.run)].Read(in)) {
                error = "run " + std::to_string(c.run) + " failed";
                failed = true;
            }
        }
    }
    // Reports the full amount, since runs may end with counters that don't add up to the plan.
    if (onProgress && !failed) onProgress(planned, planned);
    return !failed;
}

}  // namespace fishsim
