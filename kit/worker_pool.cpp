// A redraw hands the pool two jobs one right after the other, a millisecond or
// so each, so the threads look for the next job a little while before they
// sleep: waking fifteen sleeping threads costs as much as the job.
#include "kit/worker_pool.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include <sched.h>
#include <unistd.h>

#include "kit/glyph_cache.h"

namespace {

// How long a thread looks for work before it sleeps, 50 us by the steady
// clock: enough for the redraw's second job, handed right after its first, and
// for the caller's wait on the last parts, yet short against a job, so idle
// threads do not hold the cores. Counted in spins it was no bound: 20,000
// pauses took 0.47 - 0.51 ms on a 15-core EPYC (one thread or fifteen at
// once). The clock (some 23 ns a read there) is read every 256 spins, some
// 6 us; the spin measured 50 - 54 us (median) so. A clock that stands still
// (as under faketime, which stops the steady one too) must not keep the
// threads spinning for ever: at most 32 reads, some 0.2 ms there.
constexpr std::chrono::microseconds spinFor{50};
constexpr int spinsBetweenClocks = 256, mostClockReads = 32;

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// True as soon as ready() is; false when it still is not after spinFor.
template <class Ready> bool spinUntil(Ready ready) {
    const auto end = std::chrono::steady_clock::now() + spinFor;
    for (int reads = 0; reads < mostClockReads; ++reads) {
        for (int i = 0; i < spinsBetweenClocks; ++i) {
            if (ready()) return true;
            cpuRelax();
        }
        if (std::chrono::steady_clock::now() >= end) break;
    }
    return ready();
}

// The ticket: round, count of parts, parts taken (see worker_pool.h).
constexpr int most = 32;
constexpr int countShift = 32, roundShift = 38;
constexpr uint32_t roundMask = (uint32_t(1) << (64 - roundShift)) - 1;

uint32_t roundOf(uint64_t ticket) {
    return static_cast<uint32_t>(ticket >> roundShift);
}
int countOf(uint64_t ticket) {
    return static_cast<int>(ticket >> countShift & 63);
}
// The parts of the ticket's job not taken yet.
uint32_t leftOf(uint64_t ticket) {
    const int n = countOf(ticket);
    const uint32_t all = n >= most ? ~uint32_t(0) : (uint32_t(1) << n) - 1;
    return all & ~static_cast<uint32_t>(ticket);
}
uint64_t ticketFor(uint32_t round, int count) {
    return uint64_t(round & roundMask) << roundShift | uint64_t(count) << countShift;
}

} // namespace

WorkerPool::WorkerPool(int threads) : maker(getpid()) {
    const int extra = std::max(0, threads - 1);
    workers.reserve(static_cast<size_t>(extra));
    for (int i = 0; i < extra; ++i)
        workers.emplace_back([this, i] { work(i + 1); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : workers)
        t.join();
}

// Parts of the round while there are any left, this thread's own first. The
// count comes with the mask in the ticket, so a part is only taken within the
// count of its own round; and a part taken holds the round's caller, so the
// job read after taking it is that round's and stays alive until counted.
void WorkerPool::takeParts(uint32_t round, int own) {
    uint64_t t = ticket.load(std::memory_order_acquire);
    for (;;) {
        if (roundOf(t) != round) return;
        const int n = countOf(t);
        const uint32_t left = leftOf(t);
        if (left == 0) return;
        const int k = own < n && (left >> own & 1) ? own : std::countr_zero(left);
        if (!ticket.compare_exchange_weak(t, t | uint64_t(1) << k, std::memory_order_acq_rel,
                                          std::memory_order_acquire))
            continue;
        (*job.load(std::memory_order_acquire))(k);
        {
            // Counted under the lock, so that the caller's return follows every part.
            std::lock_guard<std::mutex> lock(mutex);
            if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == n) finished.notify_all();
        }
        t = ticket.load(std::memory_order_acquire);
    }
}

void WorkerPool::work(int own) {
    uint32_t seen = 0;
    for (;;) {
        uint32_t round = seen;
        if (!spinUntil([&] {
                return (round = roundOf(ticket.load(std::memory_order_acquire))) != seen;
            })) {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [&] {
                return stopping || roundOf(ticket.load(std::memory_order_acquire)) != seen;
            });
            if (stopping) return;
            round = roundOf(ticket.load(std::memory_order_acquire));
        }
        seen = round;
        takeParts(round, own);
    }
}

void WorkerPool::run(int count, const std::function<void(int)>& part) {
    if (count <= 0) return;
    // In a child of fork the threads are not there: all in place.
    if (workers.empty() || count == 1 || getpid() != maker) {
        for (int i = 0; i < count; ++i)
            part(i);
        return;
    }
    if (count > most) {
        for (int first = 0; first < count; first += most)
            run(std::min(most, count - first), [&](int i) { part(first + i); });
        return;
    }
    // The threads share the glyph cache while the job runs (see glyph_cache.h).
    struct SharedGlyphs {
        SharedGlyphs() { glyphCache().beginShared(); }
        ~SharedGlyphs() { glyphCache().endShared(); }
    } sharedGlyphs;
    // Wraps after 2^26 jobs; a thread that somehow slept through them all
    // misses one job, which the others take.
    const uint32_t round = (roundOf(ticket.load(std::memory_order_relaxed)) + 1) & roundMask;
    {
        std::lock_guard<std::mutex> lock(mutex);
        job.store(&part, std::memory_order_relaxed);
        done.store(0, std::memory_order_relaxed);
        // Release: a thread that takes a part of it sees the job, `done` at
        // zero, and all the caller wrote before (the glyph cache's tables).
        ticket.store(ticketFor(round, count), std::memory_order_release);
    }
    wake.notify_all();
    takeParts(round, 0);
    spinUntil([&] { return done.load(std::memory_order_acquire) >= count; });
    // Every part counted: each ended before, and all it wrote is seen here.
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [&] { return done.load(std::memory_order_acquire) >= count; });
}

namespace {

int coresAvailable() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

// Never destroyed: a process that exits (or a child of fork, which has none
// of the threads) must not wait for them.
WorkerPool& sharedWorkers() {
    static WorkerPool* const pool = new WorkerPool(std::min(coresAvailable(), 16));
    return *pool;
}
