// The designer on a project: the form comes from the file and every change
// goes back to it once the program is idle; Ctrl+Z and Ctrl+Y step through
// the form's earlier values after each kind of command; the history keeps
// its limit. Run as a person does it, on the headless backend.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "dialogs/dialog_box.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "kit/backend.h"
#include "kit/backend_headless.h"
#include "document/form_history.h"
#include "document/project_format.h"
#include "document/project_reader.h"
#include "project/project_session.h"
#include "tests/editor/editor_scenario.h"
#include "tests/menus/menu_script.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/files_written.h"

namespace {

constexpr uint8 ctrlY = 25, ctrlZ = 26;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

Form onDisk(const std::string& path) {
    ProjectFile file = readProjectFile(path);
    EXPECT_TRUE(file.exists && file.read.form) << describeFailure(path, file.read.failure);
    return file.read.form.value_or(Form{});
}

class ProjectScenario : public EditorScenario {
  protected:
    ScratchDirectory scratch;
    // The next run on the project at path.
    void startOn(const std::string& path) {
        session().project.reset(); // the last run's session lets its project go
        ProjectStart start = startProject(path);
        ASSERT_TRUE(start.project) << start.refusal;
        nextSession().project = std::move(start.project);
    }
};

FormObject boxAt(InchRect r) {
    FormObject o;
    o.kind = ObjectKind::box;
    o.left = r.left, o.top = r.top, o.right = r.right, o.bottom = r.bottom;
    o.lineStyle = LineStyle::thin;
    o.fillKind = FillKind::solid;
    o.charsPerInch = 3.0f;
    o.pointSize = 20.0f;
    return o;
}

TEST_F(ProjectScenario, ANewProjectIsWrittenAndEachChangeFollowsOnceIdle) {
    startOn("form.rvf");
    headless::wait(1);
    headless::call([] {
        EXPECT_EQ(headless::windowTitle(), "form.rvf - RovavoRoro");
        ASSERT_TRUE(std::filesystem::exists("form.rvf")) << "the empty project, written at once";
        EXPECT_TRUE(onDisk("form.rvf").empty());
    });
    pressAt(100, 100);
    pressAt(200, 150);
    headless::wait(1);
    headless::call([] {
        const Form saved = onDisk("form.rvf");
        EXPECT_EQ(saved.objects.size(), 1u);
        EXPECT_TRUE(sameDesign(saved, form()));
    });
    headless::key('g'); // the grid is no change of the form: nothing is written
    headless::call([] { std::filesystem::remove("form.rvf"); });
    headless::wait(1);
    headless::call([] { EXPECT_FALSE(std::filesystem::exists("form.rvf")); });
    headless::key('d');
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(onDisk("form.rvf").empty()) << "the delete, written as the program quits";
    session().project.reset();
    EXPECT_FALSE(std::filesystem::exists(".form.rvf.lock")) << "the lock file goes with the lock";
}

TEST_F(ProjectScenario, TheFormInTheFileIsShownAtTheStart) {
    Form saved;
    saved.orientation = Orientation::landscape;
    saved.objects.push_back(boxAt({1, 1, 3, 2}));
    scratch.write("form.rvf", writeProjectText(saved));
    chmod("form.rvf", 0640);
    startOn("form.rvf");
    headless::call([&] {
        EXPECT_TRUE(sameDesign(form(), saved));
        EXPECT_EQ(form().selected, noSelection);
    });
    headless::call([] { selectLast(editor()); });
    headless::key('c');
    pressAt(300, 200);
    headless::wait(1);
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    const std::string shot = savePng("project-started-landscape");
    EXPECT_EQ(onDisk("form.rvf").objects.size(), 2u);
    struct stat st {};
    stat("form.rvf", &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its mode";
}

// The screen of a message box over the start screen.
ScreenShot messageBoxOf(const char* prompt, const char* second) {
    headless::reset();
    ScreenShot shown;
    headless::call([&] {
        char buffer[79];
        std::snprintf(buffer, sizeof buffer, "%s", second);
        runDialog(session().dialogs, DialogKind::kindMessage, prompt, buffer);
    });
    headless::call([&] { shown = captureScreen(); });
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    return shown;
}

// The state directory of a test: in its scratch directory, for as long as it lives.
class StateHere {
  public:
    StateHere() {
        const char* was = std::getenv("XDG_STATE_HOME");
        if (was != nullptr) previous_ = was;
        had_ = was != nullptr;
        dir_ = std::filesystem::current_path() / "state";
        std::filesystem::create_directory(dir_);
        setenv("XDG_STATE_HOME", dir_.c_str(), 1);
    }
    ~StateHere() {
        if (had_)
            setenv("XDG_STATE_HOME", previous_.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    StateHere(const StateHere&) = delete;
    StateHere& operator=(const StateHere&) = delete;
    std::filesystem::path programs() const { return dir_ / "rovavororo"; }

  private:
    std::filesystem::path dir_;
    std::string previous_;
    bool had_ = false;
};

TEST_F(ProjectScenario, AFailedWriteIsShownAndTheFormStays) {
    const StateHere state;
    const ScreenShot expected =
        messageBoxOf("Can't write file:", "form.rvf: No space left on device");
    const ScreenShot kept = messageBoxOf("Your design is kept in:", "");
    const Rect box = menuscript::layout().message.boxRect;
    headless::reset();
    startOn("form.rvf");
    headless::wait(1);
    // The file becomes a device that takes no byte.
    headless::call([] {
        std::filesystem::remove("form.rvf");
        std::filesystem::create_symlink("/dev/full", "form.rvf");
    });
    pressAt(100, 100);
    pressAt(200, 150);
    headless::wait(1);
    headless::call([&] {
        const ScreenShot shown = captureScreen();
        savePng("project-cannot-write");
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                ASSERT_EQ(shown.at(x, y), expected.at(x, y)) << "the box at " << x << ", " << y;
    });
    headless::key(keyEnter);
    headless::wait(1);
    headless::call([] { EXPECT_EQ(form().objects.size(), 1u) << "the form stays"; });
    // The end tries again, fails again, and keeps the design elsewhere.
    headless::key(keyEscape);
    headless::key(keyEnter);
    headless::call([&] {
        const ScreenShot shown = captureScreen();
        EXPECT_EQ(shown.at(box.left + 20, box.top + 20), kept.at(box.left + 20, box.top + 20));
    });
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink("form.rvf"));
    std::vector<std::string> names = namesIn(state.programs());
    std::erase_if(names, [](const std::string& n) { return n.rfind("kept-", 0) != 0; });
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("kept-", 0), 0u) << names[0];
    EXPECT_EQ(onDisk((state.programs() / names[0]).string()).objects.size(), 1u);
}

// A write that failed is made good once it can be: at the next change, at
// the end; a file removed while the project is open is written again.
TEST_F(ProjectScenario, AFailedOrLostWriteIsMadeGood) {
    const StateHere state;
    struct Case {
        const char* what;
        bool breakIt; // the file a device that takes nothing, then mended
        bool changeAfter;
    };
    const Case cases[] = {
        {"at the next change", true, true},
        {"at the end", true, false},
        {"the file removed while open", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        std::filesystem::remove("form.rvf");
        startOn("form.rvf");
        headless::wait(1);
        if (c.breakIt)
            headless::call([] {
                std::filesystem::remove("form.rvf");
                std::filesystem::create_symlink("/dev/full", "form.rvf");
            });
        pressAt(100, 100);
        pressAt(200, 150);
        headless::wait(1);
        if (c.breakIt) headless::key(keyEnter); // the failure's box
        headless::call([] { std::filesystem::remove("form.rvf"); });
        if (c.changeAfter) {
            pressAt(300, 300);
            pressAt(350, 350);
            headless::wait(1);
            headless::call([] { EXPECT_EQ(onDisk("form.rvf").objects.size(), 2u); });
        }
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(onDisk("form.rvf").objects.size(), c.changeAfter ? 2u : 1u);
        for (const std::string& name : namesIn(state.programs()))
            EXPECT_NE(name.rfind("kept-", 0), 0u) << "nothing kept elsewhere: " << name;
    }
}

// A file another program changed is never written over unasked: the user
// keeps theirs (their version kept in the state directory) or takes the
// other program's (the designer's one Ctrl+Z away).
class ChangedElsewhere : public ProjectScenario {
  protected:
    void run(bool keepMine) {
        const Rect cancel = menuscript::layout().message.cancelRect; // learnt by a run of its own
        headless::reset();
        const StateHere state;
        Form theirs;
        for (int i = 0; i < 3; ++i)
            theirs.objects.push_back(boxAt({float(i) + 1, 5, float(i) + 1.5f, 6}));
        Form mine;
        mine.objects = {boxAt({1, 1, 2, 2}), boxAt({3, 3, 4, 4})};
        scratch.write("form.rvf", writeProjectText(mine));
        startOn("form.rvf");
        headless::call([] { selectLast(editor()); });
        headless::key('d');
        headless::wait(1);
        headless::call([&] {
            EXPECT_EQ(onDisk("form.rvf").objects.size(), 1u);
            std::ofstream out("form.rvf", std::ios::binary | std::ios::trunc);
            out << writeProjectText(theirs);
        });
        headless::key('e'); // a change to write: the file is found changed
        headless::wait(1);
        headless::key(keyEnter); // "Changed by another program:"
        // "Keep your version over theirs?"
        if (keepMine) {
            headless::key(keyEnter);
            headless::key(keyEnter); // "Their version is kept in:"
        } else {
            menuscript::clickAt(menuscript::centre(cancel));
        }
        headless::wait(1);
        headless::call([&] {
            if (keepMine) {
                EXPECT_TRUE(form().empty());
                EXPECT_TRUE(onDisk("form.rvf").empty()) << "mine written over theirs";
                std::vector<std::string> kept = namesIn(state.programs());
                std::erase_if(kept,
                              [](const std::string& n) { return n.rfind("theirs-", 0) != 0; });
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_TRUE(sameDesign(onDisk((state.programs() / kept[0]).string()), theirs));
            } else {
                EXPECT_TRUE(sameDesign(form(), theirs)) << "theirs shown";
                EXPECT_TRUE(sameDesign(onDisk("form.rvf"), theirs)) << "and left as it is";
            }
        });
        if (!keepMine) {
            headless::key(ctrlZ); // mine again
            headless::call([] { EXPECT_TRUE(form().empty()); });
        }
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(onDisk("form.rvf").empty());
    }
};

TEST_F(ChangedElsewhere, KeepMine) {
    run(true);
}

TEST_F(ChangedElsewhere, TakeTheirs) {
    run(false);
}

// Undo reaches across a quit and a reopen, E and Esc included; a file
// changed elsewhere meanwhile has no history of its own any more.
TEST_F(ProjectScenario, UndoReachesAcrossAQuitAndAReopen) {
    const StateHere state;
    struct Case {
        const char* what;
        bool changedElsewhere;
    };
    for (const Case c : {Case{"reopened", false}, Case{"changed elsewhere meanwhile", true}}) {
        SCOPED_TRACE(c.what);
        headless::reset();
        session().project.reset();
        std::filesystem::remove_all(state.programs());
        Form two;
        two.objects = {boxAt({1, 1, 2, 2}), boxAt({3, 3, 4, 4})};
        scratch.write("form.rvf", writeProjectText(two));
        startOn("form.rvf");
        headless::call([] { selectLast(editor()); });
        headless::key('d');
        headless::key('e'); // everything gone
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        ASSERT_TRUE(onDisk("form.rvf").empty());
        if (c.changedElsewhere) {
            Form other;
            other.objects = {boxAt({5, 5, 6, 6})};
            scratch.write("form.rvf", writeProjectText(other));
        }
        headless::reset();
        startOn("form.rvf");
        headless::key(ctrlZ);
        // The clearing undone; or, changed elsewhere, nothing to undo.
        headless::call([] { EXPECT_EQ(form().objects.size(), 1u); });
        headless::key(ctrlZ);
        headless::call([&] {
            if (c.changedElsewhere)
                EXPECT_EQ(form().objects.size(), 1u) << "no step of the other design";
            else
                EXPECT_TRUE(sameDesign(form(), two)) << "back to where the first run began";
        });
        headless::key(ctrlY);
        headless::call([&] { EXPECT_EQ(form().objects.size(), 1u); });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
    }
}

// As the program runs for a person: the hand-off does not wait for the write,
// which comes back later; a failure then shows its box on the next idle pass.
TEST_F(ProjectScenario, WithoutWaitingAChangeAndAFailedWriteComeBackLater) {
    const ScreenShot expected =
        messageBoxOf("Can't write file:", "form.rvf: No space left on device");
    const Rect box = menuscript::layout().message.boxRect;
    headless::reset();
    startOn("form.rvf");
    nextSession().shell.waitForWrites = false;
    pressAt(100, 100);
    pressAt(200, 150);
    headless::wait(1);
    headless::call([] {
        session().project->writer->settle();
        EXPECT_EQ(onDisk("form.rvf").objects.size(), 1u);
        std::filesystem::remove("form.rvf");
        std::filesystem::create_symlink("/dev/full", "form.rvf");
    });
    headless::key('d');
    headless::wait(1);
    headless::call([] { session().project->writer->settle(); });
    headless::wait(1); // the outcome is taken and shown
    headless::call([&] {
        const ScreenShot shown = captureScreen();
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                ASSERT_EQ(shown.at(x, y), expected.at(x, y)) << "the box at " << x << ", " << y;
    });
    headless::key(keyEnter);
    headless::call([] { std::filesystem::remove("form.rvf"); }); // mended
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(form().empty()) << "the form stays as the user left it";
    EXPECT_TRUE(onDisk("form.rvf").empty()) << "and is written at the end";
}

// A large file is read while the title picture shows; a damaged one is then
// refused with the exit status a small one gets before any window.
TEST_F(ProjectScenario, ALargeProjectIsReadWhileTheWindowOpens) {
    Form big;
    for (int i = 0; i < 6000; ++i)
        big.objects.push_back(boxAt({float(i % 80) / 10, 1, float(i % 80) / 10 + 0.5f, 2}));
    const std::string text = writeProjectText(big);
    ASSERT_GT(text.size(), static_cast<std::size_t>(readBeforeWindow));
    scratch.write("big.rvf", text);
    ProjectOpening opening = beginProject("big.rvf");
    ASSERT_TRUE(opening.file.valid()) << "read on a thread of its own";
    nextSession().opening = std::move(opening);
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(sameDesign(form(), big));
    EXPECT_TRUE(sameDesign(session().project->recorded, big));

    headless::reset();
    session().project.reset(); // the last run lets its project go
    scratch.write("big.rvf", text.substr(0, text.size() - 100));
    nextSession().opening = beginProject("big.rvf");
    EXPECT_EQ(runProgram(), 2);
    EXPECT_FALSE(session().project);
    EXPECT_EQ(fileBytes("big.rvf").size(), text.size() - 100) << "left as it was";
    EXPECT_FALSE(std::filesystem::exists(".big.rvf.lock"));
}

// Each kind of step: a start form put in place, the command as a person
// gives it, then undo gives the form before it and redo the one after.
struct StepCase {
    const char* what;
    std::function<void()> setUp; // in the running program
    std::function<void()> command;
};

void twoBoxesFirstSelected() {
    appendObject(form(), boxAt({1, 1, 2, 2}));
    appendObject(form(), boxAt({3, 3, 4, 4}));
    redrawPage(editor());
    form().selected = 0;
    markSelection(editor());
}

void oneBoxSelected() {
    appendObject(form(), boxAt({1, 1, 2, 2}));
    redrawPage(editor());
    selectLast(editor());
}

TEST_F(ProjectScenario, UndoAndRedoAfterEachKindOfStep) {
    const StepCase cases[] = {
        {"a box drawn", [] {},
         [] {
             pressAt(100, 100);
             pressAt(200, 150);
         }},
        {"a move", oneBoxSelected,
         [] {
             pressAt(100, 56);
             pressAt(200, 150);
         }},
        {"a copy", oneBoxSelected,
         [] {
             headless::key('c');
             pressAt(300, 200);
         }},
        {"a resize", oneBoxSelected,
         [] {
             pressAt(133, 75); // the bottom right mark
             pressAt(250, 200);
         }},
        {"a text", [] {},
         [] {
             clickTool(Tool::text);
             pressAt(100, 300);
             headless::text("Hi \"there\"");
             headless::key(keyEnter);
         }},
        {"a delete", oneBoxSelected, [] { headless::key('d'); }},
        {"bring to front", twoBoxesFirstSelected, [] { headless::key('t'); }},
        {"clear all", twoBoxesFirstSelected, [] { headless::key('e'); }},
        {"page setup's orientation", [] {}, [] { menuscript::answerBox("file.pageSetup", "1"); }},
    };
    menuscript::layout(); // learnt from a run of its own, before the runs here
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        std::filesystem::remove("form.rvf");
        startOn("form.rvf");
        Form before, after;
        headless::call(c.setUp);
        headless::call([&] { before = form(); });
        c.command();
        headless::call([&] {
            after = form();
            EXPECT_FALSE(sameDesign(before, after)) << "the command changed nothing";
        });
        headless::key(ctrlZ);
        headless::call([&] { EXPECT_TRUE(sameDesign(form(), before)); });
        headless::wait(1);
        headless::call([&] { EXPECT_TRUE(sameDesign(onDisk("form.rvf"), before)); });
        headless::key(ctrlY);
        headless::call([&] { EXPECT_TRUE(sameDesign(form(), after)); });
        headless::key(ctrlZ);
        // Ctrl+Shift+Z redoes too.
        headless::call([] { kitFeedShiftFlags(0x02); });
        headless::key(ctrlZ);
        headless::call([] { kitFeedShiftFlags(0); });
        headless::call([&] { EXPECT_TRUE(sameDesign(form(), after)); });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(sameDesign(onDisk("form.rvf"), after));
    }
}

TEST_F(ProjectScenario, UndoneAndRedoneFormsAreShownAsTheyAre) {
    startOn("form.rvf");
    headless::call(twoBoxesFirstSelected);
    headless::key('d');
    headless::key(ctrlZ);
    EXPECT_EQ(runProgram(), 0);
    ScreenShot undone = captureScreen();
    savePng("project-undone-delete");
    // The same form drawn afresh gives the same page window.
    headless::reset();
    std::filesystem::remove("form.rvf");
    startOn("form.rvf");
    headless::call([] {
        appendObject(form(), boxAt({1, 1, 2, 2}));
        appendObject(form(), boxAt({3, 3, 4, 4}));
        redrawPage(editor());
    });
    EXPECT_EQ(runProgram(), 0);
    ScreenShot fresh = captureScreen();
    for (int y = 40; y < 450; ++y)
        for (int x = 70; x < 634; ++x)
            ASSERT_EQ(undone.at(x, y), fresh.at(x, y)) << x << ", " << y;
}

TEST_F(ProjectScenario, UndoWithNothingToUndoRingsTheBell) {
    startOn("form.rvf");
    headless::call([] { EXPECT_EQ(headless::bells(), 0); });
    headless::key(ctrlZ);
    headless::key(ctrlY);
    headless::call([] { EXPECT_EQ(headless::bells(), 2); });
    EXPECT_EQ(runProgram(), 0);
}

TEST(ProjectStart, ABadFileIsRefusedWithItsPlaceAndLeftAsItWas) {
    ScratchDirectory scratch;
    const std::string bad = "{\"format\": \"rovavororo-project\",\n \"version\": 9}\n";
    scratch.write("bad.rvf", bad);
    const ProjectStart start = startProject("bad.rvf");
    EXPECT_FALSE(start.project);
    EXPECT_EQ(start.status, 2);
    EXPECT_EQ(start.refusal.rfind("bad.rvf:2:13: made by a newer program", 0), 0u) << start.refusal;
    EXPECT_EQ(fileBytes("bad.rvf"), bad);
    EXPECT_FALSE(std::filesystem::exists(".bad.rvf.lock"));
}

TEST(ProjectStart, AProjectOpenElsewhereIsRefused) {
    ScratchDirectory scratch;
    ProjectStart first = startProject("form.rvf");
    ASSERT_TRUE(first.project);
    const ProjectStart second = startProject("form.rvf");
    EXPECT_FALSE(second.project);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.refusal, "form.rvf: is open in another running rovavororo");
    // Also from another process, as flock locks are the open file's.
    const ChildResult child = runInChild([] { std::exit(startProject("form.rvf").status); });
    EXPECT_EQ(child.status, 1);
    first.project.reset();
    EXPECT_TRUE(startProject("form.rvf").project) << "free again once the first lets go";
}

} // namespace
