// The harness on the whole program: start-up, the fixed screen, keys, the
// exit paths, and the artefacts a failed screen comparison leaves behind.
#include "tests/support/scenario.h"

#include <gtest/gtest-spi.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

const char* const loadingLine = "ROVAVORORO: Loading - checking devices, please wait ...\n";

TEST_F(Scenario, EscEndsTheRunWithStatusZero) {
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the output begins with the line.
    EXPECT_EQ(printedOut().rfind(loadingLine, 0), 0u) << printedOut();
    EXPECT_TRUE(headless::finished());
    EXPECT_FALSE(headless::windowOpen()) << "text mode again after the run";
}

TEST_F(Scenario, KeysBeepAndCtrlCEnds) {
    headless::text("xy");
    headless::key(keyCtrlC);
    EXPECT_EQ(runProgram(), 0);
    // One bell for each of x and y; Ctrl-C ends the program without ringing.
    EXPECT_EQ(bellsRung(), 2);
}

TEST_F(Scenario, WithoutADisplayStartUpFailsWithStatusOne) {
    headless::setDisplayAvailable(false);
    // The statement runs in a child process, which inherits the missing display set above. The
    // parentheses and full stops are escaped because the text is a regular expression.
    EXPECT_EXIT(
        {
            echoPrintedOutAtExit();
            runProgram();
        },
        testing::ExitedWithCode(1), "GRAPHICS init failed \\(or memory\\)\\.  Program runs on VGA");
}

TEST_F(Scenario, BootLeavesTheFixedScreenReady) {
    bootProgram();
    struct Case {
        int x, y;
        uint8 colour;
        const char* what;
    };
    const Case cases[] = {{300, 20, 8, "line under the menu band"},
                          {50, 250, 8, "right edge of the tool box"},
                          {25, 303, 8, "top edge of the palette"},
                          {25, 260, 0, "background between tools and palette"}};
    for (const Case& c : cases)
        EXPECT_EQ(pixelAt(c.x, c.y), c.colour) << c.what;
    EXPECT_TRUE(headless::cursorVisible());
}

TEST_F(Scenario, ScreenDifferenceLeavesThreePictures) {
    bootProgram();
    ScreenShot expected = captureScreen();
    EXPECT_TRUE(screenMatches("harness-same", expected));
    // Row 20, column 300 of a 640-wide screen is index 13100. The boot leaves colour 8 there, so 3
    // makes exactly one pixel differ.
    expected.pixels[20 * 640 + 300] = 3;
    const ::testing::AssertionResult r = screenMatches("harness-differs", expected);
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("(300, 20)"), std::string::npos) << r.message();
    for (const char* part : {"actual", "expected", "difference"}) {
        const std::string picture = artefactPath(std::string("harness-differs-") + part + ".png");
        EXPECT_TRUE(std::filesystem::exists(picture)) << part;
        std::filesystem::remove(picture); // a green run leaves no failure pictures behind
    }
    EXPECT_EQ(pixelsDiffering(expected, {0, 0, 639, 479}), 1);
    // Starts at row 100, so the altered pixel in row 20 lies outside and the comparison succeeds.
    const Rect elsewhere = {0, 100, 639, 479};
    EXPECT_TRUE(screenMatches("harness-area", expected, elsewhere));
}

} // namespace

namespace {

// Runs the program and returns what the harness reported about its script.
std::string harnessFailures() {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter capture(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Inside the capture, so a non-zero status joins the returned text instead of failing the
        // test directly; a case that expects no report then fails on it.
        EXPECT_EQ(runProgram(), 0);
    }
    std::string all;
    for (int i = 0; i < failures.size(); ++i)
        all += failures.GetTestPartResult(i).message() + std::string("\n");
    return all;
}

// Each case queues a script, runs the program and looks for a fragment of the harness's report.
// The fragments stop before the source line number, so moving the code does not break them.
TEST_F(Scenario, StepsTheProgramNeverTookFailTheTestByName) {
    struct Case {
        const char* what;
        std::function<void()> script;
        const char* reported; // "" = nothing
    };
    const Case cases[] = {
        {"a check after the quit key",
         [] {
             // Esc ends the program, so the call after it is never polled for and stays as step 2
             // of 2.
             headless::key(keyEscape);
             headless::call([] {});
         },
         "1 script steps not run; the first is step 2 of 2, call, "
         "tests/support/scenario_test.cpp:"},
        {"keys after the quit key",
         [] {
             // text() queues one key per character, giving three steps in all; Esc takes the
             // first, and 'a' (97) is the first of the two left.
             headless::key(keyEscape);
             headless::text("ab");
         },
         "2 script steps not run; the first is step 2 of 3, key 97 'a'"},
        {"an end the program reaches",
         [] {
             // x does not end the program, so it polls again and reaches the end() step, which is
             // reported as an overrun.
             headless::key('x');
             headless::end();
         },
         "went on past the step 2 of 2, end of the program, tests/support/scenario_test.cpp:"},
        {"an end after the quit key",
         [] {
             // The first step not taken is the end(), so stopping there is expected and the key
             // queued behind it is not reported either.
             headless::key(keyEscape);
             headless::end();
             headless::key('a');
         },
         ""},
        {"every step taken", [] { headless::key(keyEscape); }, ""},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each case must clear the steps left by the one
        // before.
        headless::reset();
        c.script();
        const std::string reported = harnessFailures();
        // Every string contains the empty string, so a search would always succeed; silence has to
        // be compared exactly.
        if (c.reported[0] == '\0')
            EXPECT_EQ(reported, "") << c.what;
        else
            EXPECT_NE(reported.find(c.reported), std::string::npos) << c.what << ": " << reported;
    }
}

} // namespace
