// Start-up as a person meets it: the text-mode messages and exit codes when
// the device cannot be set up, the title picture or its absence, the colour
// registers, the border and the fixed lines of the editing screen.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kit/kit.h"
#include "kit/platform_internal.h"
#include "services/colour_scheme.h"
#include "services/layout_metrics.h"
#include "services/save_under.h"
#include "services/screen_regions.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"

namespace {

using StartUp = ShellScenario;

// Compared byte for byte: tests look for it at position 0 of the printed output, so any change of
// wording or spacing in the program must be made here too.
constexpr const char* loadingLine = "ROVAVORORO: Loading - checking devices, please wait ...\n";

// Wrapping the array in a struct lets it be returned by value and kept in FirstPass, which a bare
// C array does not allow.
struct Registers {
    uint16 rgb[16][3];
};

Registers readRegisters() {
    Registers r;
    kitReadPalette(r.rgb);
    return r;
}

// What start-up sets whatever the title picture held.
constexpr std::array<std::array<uint16, 4>, 9> fixedRegisters = {{
    {1, 0xAAEF, 0x8205, 0x75E8},
    {8, 0x0000, 0x0000, 0x0000},
    {10, 0xC2D0, 0x52E8, 0x4BAC},
    {11, 0x5400, 0xFFFF, 0xFFFF},
    {14, 0xCF00, 0xCF00, 0x0000},
    {9, 0x7DF6, 0x65FC, 0x5E1B},
    {13, 0xADF6, 0x95FC, 0x8E1B},
    {12, 0x1DF6, 0x35FC, 0x2E1B},
    {0, 0x9002, 0x8603, 0x87B1},
}};

// Each row holds a register number followed by its three components, hence the c + 1: the first
// row checks rgb[1][0] against 0xAAEF. EXPECT rather than ASSERT lets one run report every
// register that differs.
void expectFixedRegisters(const Registers& r) {
    for (const auto& f : fixedRegisters)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(r.rgb[f[0]][c], f[c + 1]) << "register " << f[0] << " component " << c;
}

// The editing screen as the main loop first sees it, and the virtual time it
// took to get there.
struct FirstPass {
    Registers registers{};
    // The tests expect 8, so a run in which the capturing step never ran fails on this starting
    // value.
    int16 border = -1;
    uint32 millis = 0;
    ScreenShot screen;
};

// Queues the capture and then Esc before starting the program. The script hands over one step per
// poll, so the screen, palette and clock are read before Esc arrives. Capturing seen by reference
// works because runProgram returns while it is still in scope.
FirstPass runToFirstPass() {
    FirstPass seen;
    headless::call([&seen] {
        seen.registers = readRegisters();
        seen.border = kitBorderColour();
        seen.millis = headless::millis();
        seen.screen = captureScreen();
    });
    // Ends the run at once; without it the script's watchdog would type its own Esc only after 200
    // idle polls.
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    return seen;
}

TEST_F(StartUp, WithoutADisplayItSaysSoAndExitsWithOne) {
    headless::setDisplayAvailable(false);
    // The child inherits the display setting made before the fork. A body that simply returns
    // gives status 200, so a status of 1 shows that the program itself exited.
    const ChildResult r = runInChild([] { runProgram(); });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, std::string(loadingLine) +
                         "ERROR: GRAPHICS init failed (or memory).  Program runs on VGA "
                         "adapters only.\n");
    EXPECT_EQ(r.err,
              "rovavororo: no display was found ('rovavororo print PROGRAM OUT' needs none)\n");
}

TEST_F(StartUp, TitlePictureShownForThirtyTicksWithItsPalette) {
    scratch.copyTitlePicture();
    const FirstPass seen = runToFirstPass();
    EXPECT_EQ(printedOut().rfind(loadingLine, 0), 0u);
    EXPECT_EQ(printedOut().find("PCX header"), std::string::npos);
    // A tick is 10000/182 ms, about 55 ms, so thirty come to 1648 ms after the integer division.
    EXPECT_GE(seen.millis, 30u * 10000 / 182); // the logo stayed up at least 30 ticks
    expectFixedRegisters(seen.registers);
    // The picture's own colours 2 to 7 and 15 stay in effect.
    EXPECT_EQ(seen.registers.rgb[15][0], 0xFF00);
    EXPECT_EQ(seen.registers.rgb[2][1], 0xAA00);
    EXPECT_EQ(seen.border, 8);
}

TEST_F(StartUp, MissingTitlePictureIsNamedAndCostsNoPause) {
    const FirstPass seen = runToFirstPass();
    // Searching for the joined text at position 0 also checks that the complaint follows the
    // loading line with nothing in between.
    EXPECT_EQ(printedOut().rfind(std::string(loadingLine) +
                                     "\nVRNPCX.PCX does not have a valid PCX header info",
                                 0),
              0u);
    EXPECT_LT(seen.millis, 30u * 10000 / 182);
    expectFixedRegisters(seen.registers);
    EXPECT_EQ(seen.border, 8);
}

TEST_F(StartUp, NotAPcxFileIsTreatedAsMissing) {
    // 200 bytes is longer than the 128-byte PCX header, so the file has to be refused for its
    // contents and not for being too short.
    scratch.write("VRNPCX.PCX", std::string(200, 'x'));
    const FirstPass seen = runToFirstPass();
    EXPECT_NE(printedOut().find("\nVRNPCX.PCX does not have a valid PCX header info"),
              std::string::npos);
    EXPECT_LT(seen.millis, 30u * 10000 / 182);
}

// Opening a FIFO without a writer would wait for good before any window is
// up; the child's alarm turns such a wait into a failure.
TEST_F(StartUp, ATitlePictureThatIsNoPlainFileIsTreatedAsMissing) {
    // Lambdas without captures convert to plain function pointers. Their relative paths land in
    // the scratch directory, which the fixture has made the current one.
    struct Case {
        const char* what;
        bool (*make)();
    } cases[] = {
        {"a FIFO without a writer", [] { return ::mkfifo("VRNPCX.PCX", 0644) == 0; }},
        {"a directory", [] { return ::mkdir("VRNPCX.PCX", 0755) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        // An alarm that goes off kills only the child; runInChild then leaves the status at -1,
        // and the test process carries on with the next case.
        const ChildResult r = runInChild([] {
            ::alarm(10);
            const FirstPass seen = runToFirstPass();
            const bool named =
                printedOut().find("\nVRNPCX.PCX does not have a valid PCX header info") !=
                std::string::npos;
            // The parent cannot see the child's variables, so the verdict travels as the exit
            // status: 0 when the file was named and no pause was made, otherwise 1.
            std::_Exit(named && seen.millis < 30u * 10000 / 182 ? 0 : 1);
        });
        EXPECT_EQ(r.status, 0) << "-1: killed by the alarm, start-up waited on the file";
        // Both cases use the same name, so mkdir would fail on the second round if the FIFO were
        // still there.
        std::filesystem::remove("VRNPCX.PCX");
    }
}

TEST_F(StartUp, FixedLinesAndEmptyStripsOfTheEditingScreen) {
    const ScreenShot s = runToFirstPass().screen;
    struct Probe {
        int x, y;
        uint8 colour;
        const char* what;
    };
    // The corners follow from a 640 by 480 screen, whose last column is 639 and last row 479;
    // colours are palette indexes.
    const Probe probes[] = {
        {0, 20, 8, "menu band edge, left end"},
        {639, 20, 8, "menu band edge, right end"},
        {50, 21, 8, "tool box edge below the band"},
        {50, 479, 8, "tool box edge, bottom"},
        {0, 70, 8, "tool separator 1"},
        {50, 120, 8, "tool separator 2"},
        {25, 170, 8, "tool separator 3"},
        {0, 220, 8, "tool separator 4"},
        {0, 303, 8, "palette top edge"},
        {0, 459, 8, "palette bottom edge"},
        {639, 459, 8, "status line top edge"},
        {25, 260, 0, "strip between tool box and palette"},
        {25, 221, 0, "strip, first row"},
        {49, 302, 0, "strip, last row"},
        {51, 21, 0, "page area corner"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(s.at(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
}

TEST_F(StartUp, ScaleFactorsAndRegions) {
    // Run only for what it leaves in screenLook and the session, which are still readable after
    // the program has ended.
    runToFirstPass();
    EXPECT_EQ(screenLook.metrics.scaleXPercent, 66);
    EXPECT_EQ(screenLook.metrics.scaleYPercent, 72);
    const Rect expected[] = {{51, 21, 639, 458},  {0, 21, 49, 69},     {0, 71, 49, 119},
                             {0, 121, 49, 169},   {0, 171, 49, 219},   {0, 304, 49, 458},
                             {51, 460, 501, 479}, {500, 460, 639, 479}};
    // Paired with expected by index, so both lists must keep the same order and length; the tool
    // rectangles are taken from index 1 to 4.
    const Rect actual[] = {screenLook.regions.drawingArea, screenLook.regions.toolRect[1],
                           screenLook.regions.toolRect[2], screenLook.regions.toolRect[3],
                           screenLook.regions.toolRect[4], screenLook.regions.paletteRect,
                           screenLook.regions.statusRect,  screenLook.regions.coordRect};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_TRUE(kitEqualRects(&expected[i], &actual[i])) << "region " << i;
    EXPECT_EQ(screenLook.colours.fillColour, 9);
    EXPECT_EQ(screenLook.colours.textColour, 15);
    EXPECT_EQ(screenLook.colours.lightEdge, 13);
    EXPECT_EQ(screenLook.colours.darkEdge, 12);
    // The file selector's box (188, 60, 452, 420) and the margin of 6 x 7
    // pixels a dialog box saves with it: 270 x 367 pixels in four planes.
    EXPECT_EQ(session().dialogs.saveUnder.size, 12 + 4 * 34 * 367);
    // In the size checked above, 34 is the bytes per row of one plane: 270 pixels at eight to a
    // byte, rounded up. The total is 12 + 49912 = 49924.
    EXPECT_NE(session().dialogs.saveUnder.buffer, nullptr);
}

// Unlike a missing display, a missing pointer does not stop the program: it still takes keys and
// exits with 0 on Esc.
TEST_F(StartUp, WithoutAPointerOnlyTheKeyboardWorks) {
    headless::setPointerAvailable(false);
    headless::key('r');
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(session().shell.inputDevice, 0);
    EXPECT_EQ(bellsRung(), 1);
}

TEST_F(StartUp, MouseDriverChosenFirst) {
    runToFirstPass();
    // The counterpart of the 0 expected when the pointer is switched off.
    EXPECT_EQ(session().shell.inputDevice, 0x01);
}

} // namespace
