// The File menu's commands as a person uses them: Page Setup with its answers,
// with objects on the form and with Cancel after editing; Make PRG File and
// the box that says how it went; Exit with Ok and with Cancel. The real
// program on the headless backend throughout.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "codegen/clipper_writer.h"
#include "editor/form_objects.h"
#include "editor/page_geometry.h"
#include "menus/menu_bar.h"
#include "shell/main_loop.h"
#include "tests/menus/menu_script.h"
#include "tests/support/files_written.h"

using namespace menuscript;

namespace {

constexpr Point offEverything = {25, 260};

void check(std::function<void()> f) {
    headless::call(std::move(f));
}

void answerPageSetup(const char* answer, bool ok = true) {
    answerBox("file.pageSetup", answer, ok);
}

// A box drawn with the box tool, as at start-up: press, move, press.
void drawBox() {
    headless::click(200, 150);
    headless::move(300, 250);
    headless::click(300, 250);
    moveTo(offEverything);
}

int objectCount() {
    return static_cast<int>(form().objects.size());
}

float pageWidth() {
    return pageInches(form().orientation).right;
}

} // namespace

TEST_F(Scenario, PageSetupAnswersChooseTheOrientation) {
    struct Case {
        const char* answer;
        Orientation orientation;
        float width;
    } cases[] = {
        {"2", Orientation::portrait, 8.5f},   {"1", Orientation::landscape, 11.0f},
        {"0", Orientation::landscape, 11.0f}, {"", Orientation::landscape, 11.0f},
        {"7", Orientation::portrait, 8.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
        headless::reset();
        layout();
        // From landscape first, so that portrait answers show a change too.
        answerPageSetup("1");
        answerPageSetup(c.answer);
        moveTo(offEverything);
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
        EXPECT_EQ(form().orientation, c.orientation);
        EXPECT_EQ(pageWidth(), c.width);
        EXPECT_EQ(editor().view.inches.right, c.width);
        EXPECT_STREQ(session().pageSetupAnswer, c.answer) << "the box keeps the last answer";
    }
}

TEST_F(Scenario, PageSetupWithObjectsOnTheFormRingsAndKeepsTheOrientation) {
    layout();
    int bellsBefore = 0;
    ScreenShot withBox;
    drawBox();
    check([&] {
        ASSERT_EQ(objectCount(), 1);
        bellsBefore = bellsRung();
        withBox = captureScreen();
    });
    answerPageSetup("1");
    moveTo(offEverything);
    check([&] {
        EXPECT_EQ(bellsRung(), bellsBefore + 1);
        EXPECT_EQ(form().orientation, Orientation::portrait);
        EXPECT_EQ(pageWidth(), 8.5f);
        EXPECT_EQ(objectCount(), 1);
        // The page window with its outline and the mode cell; the rulers are
        // drawn again and their labels are not this test's business.
        EXPECT_TRUE(screenMatches("page-setup-refused", withBox, Rect{69, 39, 635, 451}));
        EXPECT_TRUE(screenMatches("page-setup-refused-mode", withBox, Rect{0, 460, 49, 479}));
    });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, PageSetupCancelKeepsTheOrientationAndTheTypedText) {
    layout();
    ScreenShot before;
    moveTo(offEverything);
    check([&] { before = captureScreen(); });
    // Portrait at start; the answer 0 would make it landscape.
    answerPageSetup("0", false);
    moveTo(offEverything);
    check([&] {
        EXPECT_EQ(form().orientation, Orientation::portrait);
        EXPECT_EQ(pageWidth(), 8.5f);
        EXPECT_STREQ(session().pageSetupAnswer, "0");
        EXPECT_TRUE(screenMatches("page-setup-cancelled", before));
    });
    // The next Page Setup shows what was typed, and Enter applies it.
    choose("file.pageSetup");
    headless::key(keyEnter);
    moveTo(offEverything);
    check([] { EXPECT_EQ(form().orientation, Orientation::landscape); });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, ExitWithOkEndsTheProgram) {
    layout();
    drawBox();
    choose("file.exit");
    clickAt(centre(layout().message.okRect));
    headless::end();
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Scenario, ExitWithCancelKeepsTheProgramAndTheForm) {
    layout();
    ScreenShot before;
    int bellsBefore = 0;
    drawBox();
    check([&] { before = captureScreen(); });
    choose("file.exit");
    clickAt(centre(layout().message.cancelRect));
    moveTo(offEverything);
    check([&] {
        EXPECT_EQ(objectCount(), 1);
        EXPECT_TRUE(screenMatches("exit-cancelled", before));
        bellsBefore = bellsRung();
    });
    headless::key('x');
    check([&] { EXPECT_EQ(bellsRung(), bellsBefore + 1) << "the program stopped listening"; });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

namespace {

namespace fs = std::filesystem;

// The message box as runDialog draws it for prompt and second line, captured
// while it is open.
ScreenShot messageBoxOf(const char* prompt, const char* second) {
    headless::reset();
    ScreenShot shown;
    headless::call([&] {
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%s", second ? second : "");
        runDialog(session().dialogs, DialogKind::kindMessage, prompt, second ? buffer : nullptr);
    });
    headless::call([&] { shown = captureScreen(); });
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    return shown;
}

} // namespace

TEST_F(Scenario, MakePrgFileShowsWhatTheWriterReported) {
    struct Case {
        const char* what;
        void (*prepare)();
        const char* prompt;
        const char* second;
        bool positionNotANumber = false; // the box's top is made NaN before the command
    } cases[] = {
        {"written", [] {}, "TEST3.PRG written (DEMO).", nullptr},
        {"a directory in the way", [] { fs::create_directory("test3.prg"); },
         "Can't create file:", "test3.prg"},
        {"a full device", [] { fs::create_symlink("/dev/full", "test3.prg"); },
         "Can't write file:", "test3.prg"},
        {"a FIFO that nobody reads", [] { ::mkfifo("test3.prg", 0644); },
         "Can't create file:", "test3.prg"},
        {"a position that is not a number", [] {}, "An object's position is invalid.",
         "test3.prg not written", true},
    };
    // A write that waits for a FIFO's reader would hang here for good.
    ::alarm(60);
    const Rect box = layout().message.boxRect;
    const fs::path home = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("rovaprg" + std::to_string(::getpid() % 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenShot expected = messageBoxOf(c.prompt, c.second);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
        c.prepare();
        headless::reset();
        drawBox();
        if (c.positionNotANumber)
            check([] { form().objects.front().top = std::numeric_limits<float>::quiet_NaN(); });
        choose("file.makePrg");
        check([&] { EXPECT_TRUE(screenMatches("make-prg-box", expected, box)); });
        if (c.positionNotANumber)
            check([] { EXPECT_FALSE(fs::exists("test3.prg")) << "nothing written"; });
        headless::key(keyEnter);
        moveTo(offEverything);
        check([] { EXPECT_EQ(objectCount(), 1) << "the form stays"; });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
        fs::current_path(home);
        fs::remove_all(dir);
    }
    ::alarm(0);
}

// Hidden files of the user's beside test3.prg that look like copies or
// temporaries stay as they were through Make PRG File, however old they are.
TEST_F(Scenario, MakePrgFileLeavesTheUsersLookAlikeFiles) {
    const char* const lookAlikes[] = {".test3.prg.backup", ".test3.prg.v2copy", ".test3.prg.abcdef",
                                      ".test3.prg.Ab12Cd"};
    const fs::path home = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("rovalook" + std::to_string(::getpid() % 10));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    for (const char* n : lookAlikes) {
        std::ofstream(n, std::ios::binary) << n;
        ASSERT_TRUE(backdateFile(n, 86400)) << n; // a day old
    }
    drawBox();
    choose("file.makePrg");
    headless::key(keyEnter);
    moveTo(offEverything);
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(fs::is_regular_file("test3.prg"));
    for (const char* n : lookAlikes) {
        std::ifstream in(n, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, n) << n << " was changed or removed";
    }
    size_t names = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        (void)e;
        ++names;
    }
    EXPECT_EQ(names, std::size(lookAlikes) + 1) << "test3.prg and the user's files, nothing else";
    fs::current_path(home);
    fs::remove_all(dir);
}
