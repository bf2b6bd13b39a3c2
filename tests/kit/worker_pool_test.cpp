// The pool under jobs of varying counts of parts, one right after the other:
// every part of a job runs once, none past the job's count, and run() returns
// only once every part of its job has ended. The parts end at uneven times
// (now and then one sleeps, now and then the caller pauses between jobs), so
// threads come late to a job, or sleep and are woken for it. The seed is
// printed; ROVAVO_RASTER_SEED=n repeats a run.
#include "kit/worker_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/random_seed.h"

namespace {

void spin(int units) {
    volatile int sink = 0;
    for (int i = 0; i < units; ++i)
        sink = sink + i;
}

} // namespace

TEST(WorkerPool, EveryPartOfEachJobRunsOnceAndHasEndedWhenRunReturns) {
    const unsigned seed = chooseSeed();
    std::cout << "worker pool seed " << seed << "\n";
    std::mt19937 rng(seed);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    constexpr int mostParts = 100; // past 32: run as several jobs
    std::array<std::atomic<int>, mostParts> ran;
    // The caller and one thread, a few threads, and the most the shared pool makes.
    for (const int threads : {2, 5, 16}) {
        WorkerPool pool(threads);
        for (int job = 0; job < 1500; ++job) {
            const int parts = any(0, 9) == 0 ? any(33, mostParts) : any(1, 32);
            std::vector<int> work(static_cast<size_t>(parts));
            for (int& w : work)
                w = any(0, 300);
            const int sleeper = any(0, 7) == 0 ? any(0, parts - 1) : -1;
            for (auto& r : ran)
                r.store(0, std::memory_order_relaxed);
            std::atomic<int> ended{0}, stray{0};
            pool.run(parts, [&](int k) {
                if (k < 0 || k >= parts) {
                    stray.fetch_add(1, std::memory_order_relaxed);
                    return;
                }
                ran[static_cast<size_t>(k)].fetch_add(1, std::memory_order_relaxed);
                spin(work[static_cast<size_t>(k)]);
                if (k == sleeper) std::this_thread::sleep_for(std::chrono::microseconds(200));
                ended.fetch_add(1, std::memory_order_release);
            });
            const int endedAtReturn = ended.load(std::memory_order_acquire);
            const std::string where =
                "seed " + std::to_string(seed) + ", " + std::to_string(threads) + " threads, job " +
                std::to_string(job) + " of " + std::to_string(parts) + " parts";
            ASSERT_EQ(endedAtReturn, parts) << "parts still running when run() returned, " << where;
            ASSERT_EQ(stray.load(), 0) << "parts past the count, " << where;
            for (int k = 0; k < parts; ++k)
                ASSERT_EQ(ran[static_cast<size_t>(k)].load(), 1) << "part " << k << ", " << where;
            if (any(0, 15) == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
}
