// The headless script itself: steps taken by nested modal loops, and what
// happens when a scenario runs out of steps.
#include "tests/kit_platform/platform_fixture.h"

#include <string>

namespace {

using HeadlessScript = KitPlatform;

// A modal loop as dialogs run one: wait for keys until Enter.
std::string readUntilEnter() {
    std::string typed;
    Event e;
    while (kitGetEvent(1, &e) == 1 && e.key != 13)
        typed += static_cast<char>(e.key);
    return typed;
}

TEST_F(HeadlessScript, CallStepHandsTheFollowingStepsToItsModalLoop) {
    std::string inner;
    headless::call([&] { inner = readUntilEnter(); });
    headless::text("abc\r");
    headless::key('z');
    Event e;
    ASSERT_EQ(kitGetEvent(1, &e), 1);
    EXPECT_EQ(inner, "abc");
    EXPECT_EQ(e.key, 'z');
    EXPECT_TRUE(headless::finished());
}

TEST_F(HeadlessScript, UsedUpScriptTypesEsc) {
    Event e;
    ASSERT_EQ(kitGetEvent(1, &e), 1);
    EXPECT_EQ(e.key, 27);
    EXPECT_GT(headless::pollsSinceFinished(), 0u);
}

TEST_F(HeadlessScript, ProgramIgnoringEscIsEnded) {
    EXPECT_EXIT(
        {
            Event e;
            for (;;)
                kitGetEvent(1, &e);
        },
        testing::ExitedWithCode(124), "script is used up");
}

} // namespace
