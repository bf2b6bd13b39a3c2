// The virtual clock, the speaker, the console streams and the exit path.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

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

// Runs body in a forked child whose standard output and error both go to one
// file, as with "2>&1" into a log: no terminal, so the C library buffers
// whatever is not flushed. Gives what reached the file and the exit status
// (-1 when the child did not exit; 200 when body returned).
std::string sharedStreamsOfChild(const std::function<void()>& body, int* status) {
    std::FILE* both = std::tmpfile();
    *status = -1;
    if (both == nullptr) return "";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(both), STDOUT_FILENO);
        dup2(fileno(both), STDERR_FILENO);
        body();
        _exit(200);
    }
    int raw = 0;
    if (pid > 0 && waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) *status = WEXITSTATUS(raw);
    std::string text;
    std::rewind(both);
    for (int c; (c = std::fgetc(both)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(both);
    return text;
}

// The fatal exit writes its lines to standard error and "End of run" to
// standard output: in one log they must stand in the order written, and a
// long file name must come out whole. The scenarios read the copies.
TEST_F(ClockAndConsole, PrintsReachTheStreamsAndTheCopies) {
    const std::string longName(600, 'N');
    int status = 0;
    const std::string log = sharedStreamsOfChild(
        [&] {
            dosPrintOut("loading");
            dosPrintErr("\n error %d: %s", 104, longName.c_str());
            dosPrintOut("\n end %c", 'x');
            _exit(0); // no flush on the way out: each print must have gone already
        },
        &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(log, "loading\n error 104: " + longName + "\n end x");

    dosPrintOut("%s %d\n", "out", 1);
    dosPrintErr("err %c", 'x');
    EXPECT_EQ(headless::printedOut(), "out 1\n");
    EXPECT_EQ(headless::printedErr(), "err x");
}

// What was printed before the exit survives it, and the status reaches the
// parent: the fatal exit's lines with 8 or 0 (the start-up failure's with 1 is
// StartUp.WithoutADisplayItSaysSoAndExitsWithOne).
TEST_F(ClockAndConsole, ExitEndsTheProcessWithItsStatus) {
    for (int code : {8, 0}) {
        SCOPED_TRACE(code);
        int status = -1;
        const std::string log = sharedStreamsOfChild(
            [code] {
                std::fputs("unflushed ", stdout); // buffered, not through dosPrintOut
                dosPrintErr("bye");
                dosExit(code);
            },
            &status);
        EXPECT_EQ(status, code);
        EXPECT_NE(log.find("bye"), std::string::npos) << log;
        EXPECT_NE(log.find("unflushed "), std::string::npos) << "flushed on the way out: " << log;
    }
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
