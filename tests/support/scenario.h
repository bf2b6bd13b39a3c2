// The scenario harness: runs the real program on the headless backend with a
// script of what a person does, and reads back the screen, what was printed,
// the speaker and the exit status.
//
//   TEST_F(Scenario, EscEndsTheProgram) {
//       headless::key(keyEscape);
//       EXPECT_EQ(runProgram(), 0);
//   }
//
// Script steps are the calls of tests/support/input_script.h (headless::move, press,
// release, click, key, text, wait, call); they are fed one per poll.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit_types.h"
#include "shell/session.h"
#include "tests/support/input_script.h"

// resetProgramState() and programMain() on a fresh session; the program's exit
// status. The test fails when the program ends with script steps it never
// took, naming the first.
int runProgram();
// resetProgramState(), startUp() and completeStartUp() on a fresh session:
// the editing screen ready, without the main loop, so a test can call the
// program's functions and then feed input.
void bootProgram();
// The session of the last runProgram() or bootProgram(), kept after the run
// so that a test can look at what it left; script steps (headless::call) see
// the one the program is running. Settings a test makes before the run go to
// nextSession(), which the next run starts from.
Session& session();
Session& nextSession();
inline Editor& editor() {
    return session().editor;
}

struct FileSelector;
struct DocumentViewer;
struct LoopCommand;
// What the running program shows its observers, which every session of the
// harness has installed: the open file selector, the running document viewer,
// the command the main loop is carrying out; none when there is none.
const FileSelector* shownFileSelector();
const DocumentViewer* shownViewer();
const LoopCommand* commandInHand();
inline Form& form() {
    return session().editor.form;
}

// Colour index of a screen pixel (0 outside the screen).
uint8 pixelAt(int x, int y);

// A copy of the screen's colour indices, 640 x 480, row after row.
struct ScreenShot {
    int width = 0;
    int height = 0;
    std::vector<uint8> pixels;
    uint8 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
ScreenShot captureScreen();

// Where artefacts go: test-artefacts/ in the directory the tests started in.
std::string artefactPath(const std::string& name);
// The screen through the palette as test-artefacts/<name>.png; returns the path.
std::string savePng(const std::string& name);
// Writes colour indices through the current palette as a PNG; true = written.
bool writeIndexedPng(const std::string& path, const ScreenShot& shot);

// Compares the screen with `expected` (within `area`, screen pixels with both
// edges included; the whole screen by default). On a difference it writes
// <name>-actual.png, <name>-expected.png and <name>-difference.png (differing
// pixels white on black) and says where the first difference is.
::testing::AssertionResult screenMatches(const std::string& name, const ScreenShot& expected);
::testing::AssertionResult screenMatches(const std::string& name, const ScreenShot& expected,
                                         const Rect& area);
// How many pixels of `area` differ from `expected` (-1 for a wrong size), with
// no pictures written: for checks that something did change.
int pixelsDiffering(const ScreenShot& expected, const Rect& area);

// What the program printed so far, and the bell and speaker counters.
const std::string& printedOut();
const std::string& printedErr();
int bellsRung();
int tonesPlayed();

// For death tests: when the process ends, what the program printed to standard
// output is copied to standard error, where EXPECT_EXIT's pattern looks.
void echoPrintedOutAtExit();

// Every scenario starts from a fresh script, clock and program state, and
// fails when it ends with script steps that were never taken.
class Scenario : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};
