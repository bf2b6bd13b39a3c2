// The virtual clock, the speaker, the console streams and the exit path.
#include "tests/kit_platform/platform_fixture.h"

namespace {

using ClockAndConsole = KitPlatform;

TEST_F(ClockAndConsole, BusyWaitOnTheTickCountMovesTheVirtualClock) {
    const uint32 start = dosTicks();
    while (static_cast<uint16>(dosTicks() - start) < 31) {
    }
    const uint32 ms = headless::millis();
    EXPECT_GE(ms, 30u * 10000 / 182);
    EXPECT_LE(ms, 32u * 10000 / 182);
}

TEST_F(ClockAndConsole, WaitingOnTheClockShowsWhatWasDrawn) {
    Event e;
    kitGetEvent(0, &e);
    const uint32 before = headless::framesPresented();
    const Rect r = {10, 10, 20, 20};
    kitFillRect(&r, 1); // a title picture, say, then a wait
    const uint32 start = dosTicks();
    while (dosTicks() == start) {
    }
    EXPECT_EQ(headless::framesPresented(), before + 1);
}

TEST_F(ClockAndConsole, WaitStepAdvancesWholeTicks) {
    const uint32 before = dosTicks();
    headless::wait(18);
    feed(1);
    EXPECT_EQ(dosTicks() - before, 18u);
}

TEST_F(ClockAndConsole, SpeakerAndBell) {
    dosSpeakerTone(600);
    dosSpeakerTone(400);
    EXPECT_EQ(headless::toneFrequency(), 400);
    dosSpeakerTone(0);
    EXPECT_EQ(headless::toneFrequency(), 0);
    EXPECT_EQ(headless::tonesPlayed(), 2);
    testing::internal::CaptureStdout();
    dosBell();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\a");
    EXPECT_EQ(headless::bells(), 1);
    EXPECT_EQ(headless::printedOut(), "\a");
}

TEST_F(ClockAndConsole, PrintsReachTheStreamsAndTheCopies) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    dosPrintOut("%s %d\n", "out", 1);
    dosPrintErr("err %c", 'x');
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "out 1\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "err x");
    EXPECT_EQ(headless::printedOut(), "out 1\n");
    EXPECT_EQ(headless::printedErr(), "err x");
}

TEST_F(ClockAndConsole, ExitEndsTheProcessWithItsStatus) {
    EXPECT_EXIT(dosExit(8), testing::ExitedWithCode(8), "");
    EXPECT_EXIT(
        {
            dosPrintOut("bye\n");
            dosExit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(KitDisplay, OpeningFailsCleanlyWithoutADisplay) {
    headless::reset();
    kitReset();
    headless::setDisplayAvailable(false);
    EXPECT_EQ(kitQueryDevice(kitDisplayVga), 0);
    EXPECT_NE(kitOpenGraphics(kitDisplayVga), 0);
    EXPECT_NE(kitTakeError(), 0);
    EXPECT_NE(kitSetDisplay(256), 0);
    EXPECT_FALSE(headless::windowOpen());
    kitReset();
}

TEST(KitDisplay, GraphicsModeOpensAndTextModeClosesTheWindow) {
    headless::reset();
    kitReset();
    EXPECT_LT(kitQueryDevice(0x1234), 0);
    ASSERT_EQ(kitOpenGraphics(kitDisplayVga), 0);
    ASSERT_EQ(kitSetDisplay(256), 0);
    EXPECT_TRUE(headless::windowOpen());
    EXPECT_EQ(kitSetDisplay(0), 0);
    EXPECT_FALSE(headless::windowOpen());
    EXPECT_EQ(kitCloseGraphics(), 0);
    kitReset();
}

} // namespace
