// Threads made once for work split into parts that run side by side: the
// caller hands a job of n parts and takes parts itself until all are done.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
  public:
    // `threads` counts the caller: 1 makes no thread and runs every part in place.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(workers.size()) + 1; }
    // part(0) .. part(parts - 1), each once, on the pool's threads and the
    // caller's; returns when all are done. Thread k (the caller 0) takes part k
    // first, so that a job cut alike each time finds the same part on the same
    // thread (and its caches warm), then whatever is left. Not to be called
    // from a part, nor from two threads at once.
    void run(int parts, const std::function<void(int)>& part);

  private:
    void work(int own);
    void takeParts(uint32_t round, int own);
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake, finished;
    // The job's round (high 26 bits), its count of parts (the next 6) and a
    // bit for each part taken (low 32), read and taken in one step: a thread
    // late for a round takes nothing of the next, and never a part past the
    // count of the round it takes from. A job of more than 32 parts runs as
    // several.
    std::atomic<uint64_t> ticket{0};
    std::atomic<int> done{0};
    // Stored before the ticket that hands it out, read after a part is taken.
    std::atomic<const std::function<void(int)>*> job{nullptr};
    bool stopping = false; // under the mutex
    int maker;             // the process that made the threads
};

// One pool for the program, made at first use with a thread for each core the
// process may run on (one core: no thread).
WorkerPool& sharedWorkers();
