// File > Open Project..., Save Project and Save Project As... in a project:
// another project replaces the one open only once it is read and locked; a
// save as goes on in the new file; Read PCX File stays dimmed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/rendering.h"
#include "editor/selection.h"
#include "kit/backend_headless.h"
#include "kit/kit.h"
#include "menus/command_table.h"
#include "document/form_history.h"
#include "document/project_format.h"
#include "document/project_lock.h"
#include "document/project_reader.h"
#include "project/project_session.h"
#include "tests/editor/editor_scenario.h"
#include "tests/menus/menu_script.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// The file selector's list and Ok button on the 640 x 480 screen.
constexpr int16 firstRowY = 139 + 2 + 9 / 2 + 2;
constexpr Point okButton{237, 386};

// Byte for byte, with no line-end conversion or parsing, so a file that holds no valid project can
// be compared too. A file that can't be opened gives an empty string.
std::string fileBytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the file back through the project's own reader. A missing or unreadable file fails the
// test here and then counts as an empty form, so a check for an empty design can't pass by
// mistake.
Form onDisk(const std::string& path) {
    ProjectFile file = readProjectFile(path);
    EXPECT_TRUE(file.exists && file.read.form) << describeFailure(path, file.read.failure);
    return file.read.form.value_or(Form{});
}

// A box one unit wide and high; left is what tells one design from another. oneBox(3) spans 3 to 4
// across and 1 to 2 down.
Form oneBox(float left) {
    Form form;
    FormObject o;
    o.left = left, o.top = 1, o.right = left + 1, o.bottom = 2;
    o.lineStyle = LineStyle::thin;
    o.fillKind = FillKind::solid;
    form.objects.push_back(o);
    return form;
}

// Paths are relative to the scratch directory, which is also what the selector lists, so the files
// a test puts there decide which one comes first.
class ProjectMenus : public EditorScenario {
  protected:
    ScratchDirectory scratch;
    void SetUp() override { menuscript::layout(); }
    void startOn(const std::string& path) {
        // Let go before startProject, which takes the lock: a project still held from an earlier
        // run could be the one asked for.
        session().project.reset();
        ProjectStart start = startProject(path);
        ASSERT_TRUE(start.project) << start.refusal;
        nextSession().project = std::move(start.project);
    }
    // Opens the selector on *.rvf and takes the first file it lists, below "..".
    static void openFirstListed() {
        menuscript::choose("file.openProject");
        headless::wait(11); // a first press soon after opening would count as a second
        // The halving is in integers, so firstRowY is 139 + 2 + 4 + 2 = 147, on the row of "..".
        // One line spacing below it is the first file.
        headless::click(300, firstRowY + kitFontLineSpacing());
        headless::click(okButton.x, okButton.y);
    }
};

TEST_F(ProjectMenus, TheProjectItemsWorkInAProjectAndReadPcxStaysDimmed) {
    startOn("form.rvf");
    headless::call([] {
        const CommandContext context = session().commands();
        for (const char* name : {"file.openProject", "file.saveProject", "file.saveProjectAs",
                                 "project.undo", "project.redo", "project.redoShifted"})
            EXPECT_TRUE(commandEnabled(*commandNamed(name), context)) << name;
        EXPECT_FALSE(commandEnabled(*commandNamed("file.readPcx"), context));
    });
    // The File menu pulled down, for looking at.
    menuscript::moveTo(menuscript::title(menuscript::menuOf("file.saveProject")));
    headless::press();
    headless::call([] { savePng("project-file-menu"); });
    // The button is held from the press until here, which keeps the menu down for the picture. The
    // pointer leaves the menu first so that the release chooses nothing.
    headless::move(400, 300);
    headless::release();
    menuscript::choose("file.saveProject");
    // Nothing wrote form.rvf before the run, so this checks that a file is there and reads as a
    // project, as well as that it has no objects.
    headless::call([] { EXPECT_TRUE(onDisk("form.rvf").empty()); });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(ProjectMenus, SaveAsGoesOnInTheNewFile) {
    scratch.write("form.rvf", writeProjectText(oneBox(1)));
    startOn("form.rvf");
    menuscript::answerBox("file.saveProjectAs", "copy.rvf");
    headless::call([] {
        EXPECT_EQ(session().project->path, "copy.rvf");
        EXPECT_EQ(headless::windowTitle(), "copy.rvf - RovavoRoro");
        EXPECT_TRUE(sameDesign(onDisk("copy.rvf"), oneBox(1)));
        EXPECT_FALSE(fs::exists(lockPathFor("form.rvf"))) << "the old project is let go";
        EXPECT_TRUE(fs::exists(lockPathFor("copy.rvf")));
    });
    headless::key('e'); // clear all: into the new file only
    headless::wait(1);
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(onDisk("copy.rvf").empty());
    EXPECT_TRUE(sameDesign(onDisk("form.rvf"), oneBox(1)));
}

TEST_F(ProjectMenus, OpenProjectBringsTheOtherFormAndItsFile) {
    scratch.write("a.rvf", writeProjectText(oneBox(3)));
    startOn("form.rvf");
    headless::call([] {
        // Put straight into the form, with no save command after it: finding this box in form.rvf
        // later shows that the session wrote it unasked.
        appendObject(form(), oneBox(5).objects[0]);
        redrawPage(editor());
    });
    openFirstListed(); // a.rvf, before form.rvf
    headless::call([] {
        EXPECT_TRUE(sameDesign(form(), oneBox(3)));
        // Only the name is compared, since a path taken from the selector carries its directory,
        // while one given to startOn stays as given.
        EXPECT_EQ(fs::path(session().project->path).filename(), "a.rvf");
        EXPECT_EQ(headless::windowTitle(), "a.rvf - RovavoRoro");
        EXPECT_TRUE(sameDesign(onDisk("form.rvf"), oneBox(5))) << "the last change, written first";
        EXPECT_FALSE(fs::exists(lockPathFor("form.rvf")));
    });
    headless::key(26); // nothing to undo in the project just opened
    headless::call([] { EXPECT_TRUE(sameDesign(form(), oneBox(3))); });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    savePng("project-opened");
}

TEST_F(ProjectMenus, ADamagedOrContestedProjectIsRefusedAndTheFormStays) {
    // The comma before the closing brace is not valid JSON, so the reader refuses the text.
    const std::string damaged = "{\"format\": \"rovavororo-project\", \"version\": 1,\n}";
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "open elsewhere" : "damaged");
        headless::reset();
        session().project.reset();
        fs::remove("a.rvf");
        // The second pass needs a new form.rvf. With the first pass's file left, the form would
        // start with its box at 5 and hold two after the append, and the comparison with oneBox(5)
        // would fail.
        fs::remove("form.rvf");
        scratch.write("a.rvf", locked ? writeProjectText(oneBox(3)) : damaged);
        // Declared outside the if so that the lock is still held while the run below tries to open
        // the file.
        LockAttempt elsewhere;
        if (locked) {
            elsewhere = lockProject("a.rvf");
            ASSERT_TRUE(elsewhere.lock.held()) << elsewhere.message;
        }
        startOn("form.rvf");
        headless::call([] {
            appendObject(form(), oneBox(5).objects[0]);
            redrawPage(editor());
        });
        openFirstListed();
        headless::call([] {
            EXPECT_EQ(session().project->path, "form.rvf");
            savePng("project-open-refused");
        });
        headless::key(keyEnter); // the message box
        headless::call([] { EXPECT_TRUE(sameDesign(form(), oneBox(5))); });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        if (!locked) {
            // A refusal must not rewrite the file it could not read.
            EXPECT_EQ(fileBytesOf("a.rvf"), damaged);
        }
    }
}

// The message box over the start screen, as the program shows it.
ScreenShot messageBoxOf(const char* prompt, const std::string& second) {
    headless::reset();
    // Filled by the second call while runProgram plays the script, so it holds the picture only
    // after the run. The box stays open between the two calls, until Enter.
    ScreenShot shown;
    headless::call([&] { showMessage(session().dialogs, prompt, second); });
    headless::call([&] { shown = captureScreen(); });
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    return shown;
}

// Locked first, then read: a damaged file held through a hard link is
// refused as open elsewhere, unread; a FIFO at the lock path is refused with
// the lock's own reason and stays.
TEST_F(ProjectMenus, OpenProjectLocksTheFileBeforeItReadsIt) {
    const std::string damaged = "{\"format\": \"rovavororo-project\", \"version\": 1,\n}";
    const struct {
        const char* what;
        bool fifo;
        const char* prompt;
    } cases[] = {
        {"a damaged file held through its hard link", false, "Project is open elsewhere:"},
        {"a FIFO at the lock path", true, "Can't open project:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session().project.reset();
        for (const char* name : {"a.rvf", "h.rvf", "form.rvf", ".a.rvf.lock"})
            fs::remove(name);
        LockAttempt elsewhere;
        if (c.fifo) {
            scratch.write("a.rvf", writeProjectText(oneBox(3)));
            ASSERT_EQ(mkfifo(".a.rvf.lock", 0600), 0);
        } else {
            scratch.write("a.rvf", damaged);
            // Two names for one file. The lock is taken through h.rvf, so nothing at a.rvf's own
            // lock path tells of it. Reading first would find the damage and give "Can't open
            // project:" instead.
            fs::create_hard_link("a.rvf", "h.rvf");
            elsewhere = lockProject("h.rvf");
            ASSERT_TRUE(elsewhere.lock.held()) << elsewhere.message;
        }
        // For the FIFO the reason is asked of the lock itself, so the test repeats no system
        // wording.
        const std::string second = c.fifo ? "a.rvf: " + lockProject("a.rvf").message : "a.rvf";
        const ScreenShot expected = messageBoxOf(c.prompt, second);
        // Only the box is compared: behind it the expected picture has the start screen, the run
        // an open project.
        const Rect box = menuscript::layout().message.boxRect;
        // messageBoxOf has played a whole run of its own, so the script starts afresh here.
        headless::reset();
        startOn("form.rvf");
        openFirstListed();
        headless::call([&] {
            EXPECT_EQ(session().project->path, "form.rvf");
            EXPECT_TRUE(screenMatches("project-open-locked-first", expected, box));
        });
        headless::key(keyEnter);
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        // The FIFO must not be replaced or removed, and the attempt refused through the hard link
        // must leave no lock file behind.
        EXPECT_EQ(fs::status(".a.rvf.lock").type(),
                  c.fifo ? fs::file_type::fifo : fs::file_type::not_found);
    }
}

} // namespace
