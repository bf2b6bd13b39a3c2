// The main loop's check that every pass puts the port and the cursor back: a
// pass that does not fails the scenario with a message naming the pass and
// each setting, and the state is put back so later passes start clean.
#include <gtest/gtest-spi.h>

#include <string>

#include "kit/kit.h"
#include "shell/pass_check.h"
#include "tests/support/scenario.h"

namespace {

TEST_F(Scenario, APassThatLeavesThePortOrTheCursorChangedFailsTheTest) {
    headless::call([] {
        kitRasterOp(kitOpXor);
        kitPenColour(3);
        kitHideCursor();
    });
    int16 opAfter = -1, levelAfter = -1;
    headless::call([&] {
        opAfter = kitGetPort()->rasterOp;
        levelAfter = kitCursorLevel();
    });
    headless::key(keyEscape);
    ::testing::TestPartResultArray failures;
    int status = -1;
    {
        ::testing::ScopedFakeTestPartResultReporter capture(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        status = runProgram();
    }
    EXPECT_EQ(status, 0);
    ASSERT_EQ(failures.size(), 1) << "one unbalanced pass, one failure";
    const std::string message = failures.GetTestPartResult(0).message();
    for (const char* part : {"after a pass without an event", "raster operation 2 (was 0)",
                             "pen colour 3 (was", "cursor hide level -1 (was 0)"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
    EXPECT_EQ(opAfter, kitOpReplace) << "the next pass starts from the state put back";
    EXPECT_EQ(levelAfter, 0);
}

std::string lastReport;
void remember(const char* message) {
    lastReport = message;
}

TEST(PassCheck, BalancedPassesSayNothingAndAnotherPortRecordIsNamed) {
    kitReset();
    lastReport.clear();
    PassStart start;
    passBegin(&start);
    KitPort saved;
    kitSavePort(&saved);
    kitMovePort(5, 5);
    kitHideCursor();
    kitShowCursor();
    kitRestorePort(&saved);
    EXPECT_EQ(passEnd(&start, "a balanced pass", remember), 1);
    EXPECT_EQ(lastReport, "");

    KitPort other;
    kitInitPort(&other); // current now, with the same settings as the screen's own
    EXPECT_EQ(passEnd(&start, "key command 68 ('D')", remember), 0);
    EXPECT_NE(lastReport.find("key command 68 ('D')"), std::string::npos) << lastReport;
    EXPECT_NE(lastReport.find("another port record is current"), std::string::npos) << lastReport;
    EXPECT_EQ(kitGetPort(), start.current);
    kitReset();
}

// A protection left on hides the cursor over its rectangle from then on; one
// begun by the pass, ended by it, or moved is reported and put back.
TEST(PassCheck, ACursorProtectionLeftOnEndedOrMovedIsNamedAndPutBack) {
    struct Case {
        const char* what;
        bool before; // protecting (10, 20, 30, 40) when the pass begins
        Rect during; // what the pass protects; left = -1 ends the protection
        const char* named;
    } cases[] = {
        {"left on", false, {5, 6, 7, 8}, "cursor protection (5, 6, 7, 8) (was none)"},
        {"ended", true, {-1, 0, 0, 0}, "cursor protection none (was (10, 20, 30, 40))"},
        {"moved",
         true,
         {10, 20, 30, 41},
         "cursor protection (10, 20, 30, 41) (was (10, 20, 30, 40))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kitReset();
        lastReport.clear();
        const Rect was{10, 20, 30, 40};
        if (c.before) kitProtectRect(&was);
        PassStart start;
        passBegin(&start);
        kitProtectRect(c.during.left < 0 ? nullptr : &c.during);
        EXPECT_EQ(passEnd(&start, "a press in the bar", remember), 0);
        EXPECT_NE(lastReport.find(c.named), std::string::npos) << lastReport;
        Rect now;
        EXPECT_EQ(kitProtectedRect(&now), c.before ? 1 : 0) << "put back";
        if (c.before) {
            EXPECT_TRUE(kitEqualRects(&now, &was));
        }
        lastReport.clear();
        passBegin(&start);
        EXPECT_EQ(passEnd(&start, "a balanced pass", remember), 1) << lastReport;
    }
    kitReset();
}

} // namespace
