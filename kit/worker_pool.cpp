// A redraw hands the pool two jobs one right after the other, a millisecond or
// so each, so the threads look for the next job a little while before they
// sleep: waking fifteen sleeping threads costs as much as the job.
#include "kit/worker_pool.h"

#include <algorithm>

#include <sched.h>
#include <unistd.h>

#include "kit/glyph_cache.h"

namespace {

constexpr int spinsBeforeSleep = 20000; // some tens of microseconds

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

uint32_t roundOf(uint64_t ticket) {
    return static_cast<uint32_t>(ticket >> 32);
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

// Parts of the round while there are any left, this thread's own first.
void WorkerPool::takeParts(uint32_t round, int own) {
    uint64_t t = ticket.load(std::memory_order_acquire);
    for (;;) {
        if (roundOf(t) != round) return;
        const uint32_t taken = static_cast<uint32_t>(t);
        const int n = parts.load(std::memory_order_relaxed);
        int k = own < n && !(taken >> own & 1) ? own : -1;
        for (int i = 0; k < 0 && i < n; ++i)
            if (!(taken >> i & 1)) k = i;
        if (k < 0) return;
        if (!ticket.compare_exchange_weak(t, t | uint64_t(1) << k, std::memory_order_acq_rel))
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
        uint32_t round = roundOf(ticket.load(std::memory_order_acquire));
        for (int i = 0; i < spinsBeforeSleep && round == seen; ++i) {
            cpuRelax();
            round = roundOf(ticket.load(std::memory_order_acquire));
        }
        if (round == seen) {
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
    constexpr int most = 32;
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
    const uint32_t round = roundOf(ticket.load(std::memory_order_relaxed)) + 1;
    {
        std::lock_guard<std::mutex> lock(mutex);
        job.store(&part, std::memory_order_release);
        parts.store(count, std::memory_order_relaxed);
        done.store(0, std::memory_order_relaxed);
        ticket.store(uint64_t(round) << 32, std::memory_order_release);
    }
    wake.notify_all();
    takeParts(round, 0);
    for (int i = 0; i < spinsBeforeSleep && done.load(std::memory_order_acquire) < count; ++i)
        cpuRelax();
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
