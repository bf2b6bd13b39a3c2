// Hang-up, interrupt and termination while the graphics screen is open: each
// becomes the host's quit request at the next poll (Esc queued, and asked for
// the rest of the run) instead of ending the process; once the graphics close
// a signal is handled as it was before they opened.
#include "tests/kit_platform/platform_fixture.h"

#include <csignal>

namespace {

using QuitSignals = KitPlatform;

volatile std::sig_atomic_t caughtElsewhere = 0;
extern "C" void catchElsewhere(int) {
    caughtElsewhere = 1;
}

TEST_F(QuitSignals, EachBecomesTheQuitRequestAtTheNextPoll) {
    for (int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        kitReset();
        ASSERT_EQ(kitOpenGraphics(kitDisplayVga), 0);
        ASSERT_EQ(kitSetDisplay(256), 0);
        kitStartEvents(1);
        kitEventMask(evMousePress | evKeyPress); // as a drawing leaves it
        EXPECT_FALSE(kitQuitRequested());
        std::raise(signal);
        Event e;
        ASSERT_EQ(kitGetEvent(0, &e), 1);
        EXPECT_EQ(e.kind, evKeyPress);
        EXPECT_EQ(e.key, keyEscape);
        EXPECT_TRUE(kitQuitRequested());
        EXPECT_EQ(kitGetEvent(0, &e), 0) << "one Esc for one signal";
        EXPECT_TRUE(kitQuitRequested()) << "asked for the rest of the run";
    }
}

TEST_F(QuitSignals, AfterTheGraphicsCloseASignalIsHandledAsBefore) {
    kitReset();
    caughtElsewhere = 0;
    std::signal(SIGHUP, catchElsewhere);
    ASSERT_EQ(kitOpenGraphics(kitDisplayVga), 0);
    std::raise(SIGHUP);
    EXPECT_EQ(caughtElsewhere, 0) << "the kit's while graphics are open";
    kitCloseGraphics();
    std::raise(SIGHUP);
    EXPECT_EQ(caughtElsewhere, 1);
    std::signal(SIGHUP, SIG_DFL);
    Event e;
    kitGetEvent(0, &e);
    EXPECT_FALSE(kitQuitRequested()) << "a signal after the end asks nothing";
}

} // namespace
