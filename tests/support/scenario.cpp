// The scenario harness over the headless backend; see scenario.h.
#include "tests/support/scenario.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "shell/main_loop.h"
#include "shell/program_reset.h"
#include "shell/pass_check.h"
#include "shell/startup.h"

namespace {

// Fixed at start-up, so tests that change directory still write to one place.
const std::filesystem::path startDirectory = std::filesystem::current_path();

// What the program keeps of its own (a project's history between runs) goes to
// a directory of the test run's, never to the home of whoever runs the tests.
class RunStateDirectory {
  public:
    RunStateDirectory() {
        char dir[] = "/tmp/rovavororo-test-state-XXXXXX";
        if (mkdtemp(dir) == nullptr) return;
        dir_ = dir;
        setenv("XDG_STATE_HOME", dir, 1);
    }
    ~RunStateDirectory() {
        std::error_code error;
        // A forked child's end leaves it to the run that made it.
        if (!dir_.empty() && getpid() == maker_) std::filesystem::remove_all(dir_, error);
    }
    RunStateDirectory(const RunStateDirectory&) = delete;
    RunStateDirectory& operator=(const RunStateDirectory&) = delete;

  private:
    std::filesystem::path dir_;
    pid_t maker_ = getpid();
};
const RunStateDirectory runState;

bool writeRgbPng(const std::string& path, int width, int height, const std::vector<uint8>& rgb) {
    return kitWriteRgbPng(path.c_str(), width, height, rgb.data()) == 0;
}

// Whether runProgram has already named the steps its run left, so that the
// scenario's end does not name them again.
bool unrunReported = false;

void reportUnrun(const char* when) {
    unrunReported = true;
    ADD_FAILURE() << when << " with " << headless::unrunSteps()
                  << " script steps not run; the first is " << headless::unrunStep();
}

DialogObserver dialogsSeen;
LoopObserver loopSeen;

// The main loop's drawing-state check fails the test that runs it.
void failTheTest(const char* message) {
    ADD_FAILURE() << message;
}

// A session with the harness's observers and reporter installed.
std::unique_ptr<Session> freshSession() {
    auto s = std::make_unique<Session>();
    s->dialogs.observer = &dialogsSeen;
    s->shell.observer = &loopSeen;
    s->shell.passReporter = failTheTest;
    s->shell.waitForWrites = true;
    return s;
}

// The session of the run under way or last run, and the one the next run
// starts from.
std::unique_ptr<Session> current = freshSession();
std::unique_ptr<Session> next = freshSession();

// The next run's session becomes the current one, and a fresh one waits.
Session& startSession() {
    current = std::move(next);
    next = freshSession();
    return *current;
}

} // namespace

Session& session() {
    return *current;
}

Session& nextSession() {
    return *next;
}

const FileSelector* shownFileSelector() {
    return dialogsSeen.selector;
}
const DocumentViewer* shownViewer() {
    return dialogsSeen.viewer;
}
const LoopCommand* commandInHand() {
    return loopSeen.inHand;
}

int runProgram() {
    resetProgramState();
    const int status = programMain(startSession());
    // A step the program never took is a check that never ran, or input the
    // test meant and the program did not see.
    if (!headless::overrun().empty())
        ADD_FAILURE() << "the program went on past the " << headless::overrun();
    else if (!headless::finished() && !headless::stoppedAtEnd())
        reportUnrun("the program ended");
    return status;
}

void bootProgram() {
    resetProgramState();
    Session& booted = startSession();
    startUp(booted);
    completeStartUp(booted);
}

uint8 pixelAt(int x, int y) {
    const KitBitmap* b = kitScreenBitmap();
    if (b->pixels == nullptr || x < 0 || y < 0 || x >= b->width || y >= b->height) return 0;
    return b->pixels[static_cast<size_t>(y) * b->width + x];
}

ScreenShot captureScreen() {
    ScreenShot s;
    s.width = kitScreenWidth;
    s.height = kitScreenHeight;
    s.pixels.resize(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            s.pixels[static_cast<size_t>(y) * s.width + x] = pixelAt(x, y);
    return s;
}

std::string artefactPath(const std::string& name) {
    const std::filesystem::path dir = startDirectory / "test-artefacts";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return (dir / name).string();
}

bool writeIndexedPng(const std::string& path, const ScreenShot& shot) {
    return kitWriteIndexedPng(path.c_str(), shot.width, shot.height, shot.pixels.data()) == 0;
}

std::string savePng(const std::string& name) {
    const std::string path = artefactPath(name + ".png");
    writeIndexedPng(path, captureScreen());
    return path;
}

::testing::AssertionResult screenMatches(const std::string& name, const ScreenShot& expected) {
    return screenMatches(name, expected, Rect{0, 0, kitScreenWidth - 1, kitScreenHeight - 1});
}

int pixelsDiffering(const ScreenShot& expected, const Rect& area) {
    const ScreenShot actual = captureScreen();
    if (expected.width != actual.width || expected.height != actual.height) return -1;
    int differing = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            differing += actual.at(x, y) != expected.at(x, y);
    return differing;
}

::testing::AssertionResult screenMatches(const std::string& name, const ScreenShot& expected,
                                         const Rect& area) {
    const ScreenShot actual = captureScreen();
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "expected screen has the wrong size";
    int differing = 0;
    int firstX = -1, firstY = -1;
    std::vector<uint8> diff(static_cast<size_t>(actual.width) * actual.height * 3, 0);
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (actual.at(x, y) == expected.at(x, y)) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
            const size_t i = (static_cast<size_t>(y) * actual.width + x) * 3;
            diff[i] = diff[i + 1] = diff[i + 2] = 255;
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    writeIndexedPng(artefactPath(name + "-actual.png"), actual);
    writeIndexedPng(artefactPath(name + "-expected.png"), expected);
    writeRgbPng(artefactPath(name + "-difference.png"), actual.width, actual.height, diff);
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << firstX << ", " << firstY
           << "): colour " << int{actual.at(firstX, firstY)} << " instead of "
           << int{expected.at(firstX, firstY)} << "; see " << artefactPath(name + "-*.png");
}

const std::string& printedOut() {
    return headless::printedOut();
}
const std::string& printedErr() {
    return headless::printedErr();
}
int bellsRung() {
    return headless::bells();
}
int tonesPlayed() {
    return headless::tonesPlayed();
}

void echoPrintedOutAtExit() {
    std::atexit([] { std::fputs(headless::printedOut().c_str(), stderr); });
}

void Scenario::SetUp() {
    headless::reset();
    unrunReported = false;
    current = freshSession();
    next = freshSession();
}

void Scenario::TearDown() {
    if (!unrunReported && !headless::finished() && !headless::stoppedAtEnd())
        reportUnrun("the scenario ended");
}
