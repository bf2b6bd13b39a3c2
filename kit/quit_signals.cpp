// The signals that ask the program to end (hang-up, interrupt, termination):
// while the graphics screen is open each only leaves a mark, which the next
// poll turns into the quit request, so the program ends as at Esc and writes
// what it holds instead of dying with it.
#include <signal.h>

#include <array>
#include <atomic>

#include "kit/platform_internal.h"

namespace {

constexpr std::array<int, 3> quitSignals = {SIGHUP, SIGINT, SIGTERM};

// Set from a handler, which may run on any of the program's threads.
std::atomic<int> signalled{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

struct Watch {
    bool on = false;
    std::array<struct sigaction, quitSignals.size()> before{};
};
Watch watch;

extern "C" void noteQuitSignal(int) {
    signalled.store(1, std::memory_order_relaxed);
}

} // namespace

void kitWatchQuitSignals(bool on) {
    if (on == watch.on) return;
    for (size_t i = 0; i < quitSignals.size(); ++i) {
        if (on) {
            struct sigaction action {};
            action.sa_handler = noteQuitSignal;
            sigemptyset(&action.sa_mask);
            // The writer's and the readers' system calls go on where they were.
            action.sa_flags = SA_RESTART;
            sigaction(quitSignals[i], &action, &watch.before[i]);
        } else {
            sigaction(quitSignals[i], &watch.before[i], nullptr);
        }
    }
    watch.on = on;
    if (!on) signalled.store(0, std::memory_order_relaxed);
}

bool kitTakeQuitSignal() {
    return signalled.exchange(0, std::memory_order_relaxed) != 0;
}
