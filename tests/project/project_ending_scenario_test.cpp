// How a project's run ends, and how the box of a failed write is left: the
// box closes with Ok as with Enter after a change made with the mouse, and a
// hang-up, an interrupt or a termination signal, at any moment, ends the run
// as Esc does, with the change just made in the file. Run as a person does it,
// on the headless backend, the signals raised for real.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "document/project_reader.h"
#include "kit/backend.h"
#include "project/project_session.h"
#include "services/colour_scheme.h"
#include "tests/editor/editor_scenario.h"
#include "tests/shell/shell_fixture.h"

namespace {

class ProjectEnding : public EditorScenario {
  protected:
    ScratchDirectory scratch;
    void startOn(const std::string& path) {
        session().project.reset(); // the last run's session lets its project go
        ProjectStart start = startProject(path);
        ASSERT_TRUE(start.project) << start.refusal;
        nextSession().project = std::move(start.project);
    }
};

size_t objectsIn(const std::string& path) {
    ProjectFile file = readProjectFile(path);
    EXPECT_TRUE(file.exists && file.read.form) << describeFailure(path, file.read.failure);
    return file.read.form ? file.read.form->objects.size() : 0;
}

// From here on the file is a device that takes no byte.
void writesFail(const std::string& path) {
    headless::call([path] {
        std::filesystem::remove(path);
        std::filesystem::create_symlink("/dev/full", path);
    });
}

// A box from window (100, 100) to (200, 150), drawn with the mouse.
void drawABox() {
    EditorScenario::pressAt(100, 100);
    EditorScenario::pressAt(200, 150);
}

// Left of Ok inside the message box: the box's fill while it is open, the
// paper once it is closed.
constexpr Point inTheBox = {180, 300};
bool boxShown() {
    return pixelAt(inTheBox.x, inTheBox.y) == screenLook.colours.fillColour;
}

} // namespace

TEST_F(ProjectEnding, TheBoxOfAFailedWriteClosesWithOkOrEnterAfterADrawing) {
    struct Case {
        const char* what;
        std::function<void()> answer;
    } cases[] = {
        {"a click on Ok", [] { headless::click(238, 292); }},
        {"Enter", [] { headless::key(keyEnter); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        const std::string path = std::string("form-") + std::to_string(&c - cases) + ".rvf";
        startOn(path);
        headless::wait(1);
        writesFail(path);
        drawABox(); // the drawing leaves the event mask without releases
        headless::call([] { EXPECT_TRUE(boxShown()) << "Can't write file: is open"; });
        c.answer();
        headless::call([] {
            EXPECT_FALSE(boxShown()) << "closed";
            EXPECT_EQ(kitGetEventMask(), evMousePress | evKeyPress) << "the drawing's mask is back";
        });
        pressAt(300, 200); // the design goes on: another box, and the box again
        pressAt(350, 250);
        headless::key(keyEnter);
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(form().objects.size(), 2u);
    }
}

TEST_F(ProjectEnding, AQuitSignalEndsTheRunAsEscAndTheChangeIsWritten) {
    enum class Moment { afterADrawing, duringADrawing, inTheBoxOfAFailedWrite };
    struct Case {
        const char* what;
        Moment moment;
        std::function<void()> quit;
        int written; // boxes in the file at the end; -1: the file takes no byte
        // The box that says where the design is kept, which only a quit
        // request closes by itself.
        bool keptBoxToClose = false;
    } cases[] = {
        {"a hang-up at once after a drawing", Moment::afterADrawing, [] { std::raise(SIGHUP); }, 1},
        {"a termination at once after a drawing", Moment::afterADrawing,
         [] { std::raise(SIGTERM); }, 1},
        {"an interrupt at once after a drawing", Moment::afterADrawing, [] { std::raise(SIGINT); },
         1},
        {"a termination during a second drawing, which it cancels", Moment::duringADrawing,
         [] { std::raise(SIGTERM); }, 1},
        {"a hang-up in the box of a failed write", Moment::inTheBoxOfAFailedWrite,
         [] { std::raise(SIGHUP); }, -1},
        {"Esc in the box of a failed write, as a closed window gives it",
         Moment::inTheBoxOfAFailedWrite, [] { kitFeedQuit(); }, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        const std::string path = std::string("quit-") + std::to_string(&c - cases) + ".rvf";
        startOn(path);
        headless::wait(1);
        switch (c.moment) {
        case Moment::afterADrawing: // the second press ends it; no idle pass after it
            pressAt(100, 100);
            moveTo(200, 150);
            headless::press();
            break;
        case Moment::duringADrawing:
            drawABox();
            headless::wait(1);
            pressAt(300, 200);
            moveTo(350, 250);
            break;
        case Moment::inTheBoxOfAFailedWrite:
            writesFail(path);
            drawABox();
            headless::call([] { ASSERT_TRUE(boxShown()); });
            break;
        }
        headless::call(c.quit);
        if (c.keptBoxToClose) headless::key(keyEnter);
        headless::end(); // nothing more is read
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::stoppedAtEnd());
        EXPECT_FALSE(boxShown()) << "no box left on the screen";
        if (c.written >= 0) {
            EXPECT_EQ(objectsIn(path), static_cast<size_t>(c.written));
        }
    }
}
