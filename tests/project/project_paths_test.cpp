// The paths of Save Project As and Open Project: any length the system takes,
// ".rvf" added where a name lacks it, the host's own names in Open Project's
// selector and a typed path in its name field, and each refusal shown with
// the system's own reason while the project stays where it was.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/file_selector.h"
#include "document/project_format.h"
#include "document/project_lock.h"
#include "document/project_reader.h"
#include "editor/form_objects.h"
#include "editor/rendering.h"
#include "kit/backend_headless.h"
#include "kit/kit.h"
#include "project/project_session.h"
#include "tests/editor/editor_scenario.h"
#include "tests/menus/menu_script.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/read_only_place.h"

namespace fs = std::filesystem;

namespace {

// Open Project's selector on the 640 x 480 screen.
constexpr Point nameField{320, 115};
constexpr Point okButton{237, 386};

int16 rowY(int row) {
    return static_cast<int16>(139 + 2 + kitFontDescent() + row * kitFontLineSpacing() + 4);
}

Form oneBox(float left) {
    Form form;
    FormObject o;
    o.left = left, o.top = 1, o.right = left + 1, o.bottom = 2;
    o.lineStyle = LineStyle::thin;
    o.fillKind = FillKind::solid;
    form.objects.push_back(o);
    return form;
}

// The form a file holds; none when it holds none.
std::optional<Form> formIn(const std::string& path) {
    ProjectFile file = readProjectFile(path);
    return file.exists ? file.read.form : std::nullopt;
}

// A relative path of `length` bytes or more below the scratch directory,
// made of directories of 200-byte names, all made; the file's name last.
std::string deepPath(std::size_t length, const std::string& name) {
    std::string dir;
    for (char c = 'a'; dir.size() + name.size() + 1 < length; ++c)
        dir += (dir.empty() ? "" : "/") + std::string(200, c);
    fs::create_directories(dir);
    return dir + "/" + name;
}

// The message box as showMessage draws it over the start screen: what a
// refusal must look like, whatever the box does with a long line.
ScreenShot messageBoxOf(const char* prompt, const std::string& second) {
    headless::reset();
    ScreenShot shown;
    headless::call([&] { showMessage(session().dialogs, prompt, second); });
    headless::call([&] { shown = captureScreen(); });
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    return shown;
}

::testing::AssertionResult boxShows(const std::string& name, const ScreenShot& expected) {
    return screenMatches(name, expected, menuscript::layout().message.boxRect);
}

class ProjectPaths : public EditorScenario {
  protected:
    ScratchDirectory scratch;
    void SetUp() override { menuscript::layout(); }
    // A fresh run on form.rvf holding one box at 1.
    void startOnForm() {
        headless::reset();
        session().project.reset();
        fs::remove("form.rvf");
        scratch.write("form.rvf", writeProjectText(oneBox(1)));
        ProjectStart start = startProject("form.rvf");
        ASSERT_TRUE(start.project) << start.refusal;
        nextSession().project = std::move(start.project);
    }
    static void expectStillOnForm() {
        headless::call([] {
            EXPECT_EQ(session().project->path, "form.rvf");
            EXPECT_EQ(headless::windowTitle(), "form.rvf - RovavoRoro");
            EXPECT_TRUE(sameDesign(form(), oneBox(1)));
        });
    }
    static void saveAs(const std::string& typed) {
        menuscript::answerBox("file.saveProjectAs", typed.c_str()); // "form.rvf" cleared first
    }
    // Open Project, the name field's "*.rvf" replaced by typed, and Enter.
    static void openTyped(const std::string& typed) {
        menuscript::choose("file.openProject");
        headless::click(nameField.x, nameField.y);
        for (int i = 0; i < 5; ++i)
            headless::key(keyBackspace);
        headless::text(typed.c_str());
        headless::key(keyEnter);
    }
    static const FileSelector& selector() {
        static const FileSelector none;
        const FileSelector* s = shownFileSelector();
        EXPECT_TRUE(s != nullptr && s->host) << "Open Project's selector is not open";
        return s != nullptr && s->host ? *s : none;
    }
};

// What is typed in Save As, and the file the project goes on in.
TEST_F(ProjectPaths, SaveAsWritesTheWholePathTypedEndingInRvf) {
    const std::string longPath = "a-folder-with-a-long-name-for-the-invoices-of-the-year-2026/"
                                 "and-another-below-it-for-the-month-of-march/invoice-final";
    fs::create_directories(fs::path(longPath).parent_path());
    const std::string deep = deepPath(PATH_MAX - 100, "invoice");
    const struct {
        std::string typed, written;
    } cases[] = {
        {"copy.rvf", "copy.rvf"},
        {"copy", "copy.rvf"},       // no extension
        {"copy.", "copy.rvf"},      // the dot a cut name ends in
        {"COPY.RVF", "COPY.RVF"},   // capitals are an extension too
        {"copy.v2", "copy.v2.rvf"}, // another ending is part of the name
        {"delivery note", "delivery note.rvf"},
        {longPath, longPath + ".rvf"}, // past the 78 characters of a box
        {deep, deep + ".rvf"},         // near what the system takes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 60) + " (" + std::to_string(c.typed.size()) + " bytes)");
        startOnForm();
        saveAs(c.typed);
        headless::call([&] {
            EXPECT_EQ(session().project->path, c.written);
            EXPECT_EQ(headless::windowTitle(),
                      fs::path(c.written).filename().string() + " - RovavoRoro");
        });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        const std::optional<Form> written = formIn(c.written);
        ASSERT_TRUE(written) << "nothing at the path typed";
        EXPECT_TRUE(sameDesign(*written, oneBox(1)));
        if (c.typed != c.written) {
            EXPECT_FALSE(fs::exists(c.typed)) << "the name as typed";
        }
        fs::remove(c.written);
    }
}

// Save As with the field left as it was saves the project's own file,
// whatever its name holds: no ".rvf" added, nothing the screen could not show
// replaced by a '?'.
TEST_F(ProjectPaths, SaveAsLeftAsItWasSavesTheProjectsOwnFile) {
    for (const std::string name : {"draft", "\xe6\x97\xa5\xe6\x9c\xac.rvf"}) {
        SCOPED_TRACE(name);
        headless::reset();
        session().project.reset();
        ProjectStart start = startProject(name);
        ASSERT_TRUE(start.project) << start.refusal;
        nextSession().project = std::move(start.project);
        headless::call([] {
            appendObject(form(), oneBox(2).objects[0]);
            redrawPage(editor());
        });
        menuscript::choose("file.saveProjectAs");
        headless::key(keyEnter);
        headless::call([&] { EXPECT_EQ(session().project->path, name); });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        const std::optional<Form> written = formIn(name);
        ASSERT_TRUE(written);
        EXPECT_TRUE(sameDesign(*written, oneBox(2)));
        EXPECT_FALSE(fs::exists(name + ".rvf"));
        EXPECT_FALSE(fs::exists("??.rvf"));
    }
}

// A field full at the system's limit rings the bell for each character
// more, and the path it holds, too long once ".rvf" is added, is refused
// with the system's reason: nothing is cut without a word.
TEST_F(ProjectPaths, SaveAsRefusesAPathPastTheSystemsLimitAloud) {
    const std::string full(PATH_MAX - 1, 'x');
    const std::string path = full + ".rvf";
    const ScreenShot expected = messageBoxOf("Not saved; try another name or folder:",
                                             path + ": " + lockProject(path).message);
    startOnForm();
    menuscript::choose("file.saveProjectAs");
    for (int i = 0; i < 8; ++i)
        headless::key(keyBackspace);
    headless::text((full + "yyy").c_str());
    headless::call([] { EXPECT_EQ(bellsRung(), 3); });
    headless::key(keyEnter);
    headless::call([&] { EXPECT_TRUE(boxShows("save-as-too-long", expected)); });
    headless::key(keyEnter);
    expectStillOnForm();
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
}

// Each refusal of Save As: its box says what to do and the system's reason;
// the project stays in form.rvf and nothing is written where it was asked.
TEST_F(ProjectPaths, SaveAsShowsTheRealReasonOfARefusal) {
    SmallFileSystem readOnly(1 << 20);
    ASSERT_TRUE(readOnly.makeReadOnly());
    const std::string inReadOnly = (readOnly.path() / "p").string();
    // Full to its last block (a mount only root can make): the lock file
    // takes none, the project's bytes find no room.
    SmallFileSystem full(64 << 10);
    if (full.mounted()) {
        FILE* f = std::fopen((full.path() / "filler").c_str(), "w");
        ASSERT_NE(f, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    const std::string inFull = (full.path() / "p").string();
    fs::create_directory("sub");
    LockAttempt held = lockProject("other.rvf");
    ASSERT_TRUE(held.lock.held()) << held.message;
    // The lock's own word for each, asked of it the same way.
    const struct {
        std::string typed, shown, reason;
    } cases[] = {
        {"nodir/p", "p.rvf", lockProject("nodir/p.rvf").message},
        {inReadOnly, "p.rvf", lockProject(inReadOnly + ".rvf").message},
        {"other", "other.rvf", lockProject("other.rvf").message},
        {"sub/", "sub/", "Is a directory"},
        {inFull, "p.rvf", "No space left on device"}, // the write's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.typed == inFull && !full.mounted()) continue; // nothing fills a plain directory
        const ScreenShot expected =
            messageBoxOf("Not saved; try another name or folder:", c.shown + ": " + c.reason);
        startOnForm();
        saveAs(c.typed);
        headless::call([&] {
            EXPECT_TRUE(boxShows("save-as-refused", expected));
            savePng("save-as-refused-" + std::to_string(&c - cases));
        });
        headless::key(keyEnter);
        expectStillOnForm();
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_FALSE(fs::exists("nodir"));
        EXPECT_FALSE(formIn("other.rvf"));
        EXPECT_FALSE(formIn(inReadOnly + ".rvf"));
        EXPECT_FALSE(formIn(inFull + ".rvf"));
    }
}

// The selector lists the names as the directory holds them: blanks, small
// letters and long names, every directory and "..", the files the pattern
// takes; a press and Ok opens the one chosen.
TEST_F(ProjectPaths, OpenProjectListsTheNamesAsTheyAre) {
    scratch.write("delivery note.rvf", writeProjectText(oneBox(3)));
    scratch.write("delivery note 2.rvf", writeProjectText(oneBox(4)));
    scratch.write("Zeta.RVF", writeProjectText(oneBox(5)));
    scratch.write("notes.txt", "not a project");
    scratch.write(".hidden.rvf", writeProjectText(oneBox(6)));
    fs::create_directory("old");
    startOnForm();
    menuscript::choose("file.openProject");
    headless::wait(11); // a first press soon after opening would count as a second
    headless::call([] {
        EXPECT_EQ(selector().host->dir, fs::current_path().string() + "/");
        EXPECT_EQ(selector().host->names,
                  (std::vector<std::string>{"..", "delivery note 2.rvf", "delivery note.rvf",
                                            "form.rvf", "old", "Zeta.RVF"}));
        EXPECT_FALSE(selector().okEnabled) << "more than one file listed";
        savePng("open-project-names");
    });
    headless::click(300, rowY(1));
    headless::click(okButton.x, okButton.y);
    headless::call([] {
        EXPECT_EQ(fs::path(session().project->path).filename(), "delivery note 2.rvf");
        EXPECT_EQ(headless::windowTitle(), "delivery note 2.rvf - RovavoRoro");
        EXPECT_TRUE(sameDesign(form(), oneBox(4)));
    });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
}

// A path typed into the name field: absolute or below the directory shown,
// with "." and ".." steps, ".rvf" left out, longer than a box's field.
TEST_F(ProjectPaths, OpenProjectTakesATypedPath) {
    fs::create_directories("elsewhere/deep");
    scratch.write("elsewhere/deep/p.rvf", writeProjectText(oneBox(3)));
    const std::string deep = deepPath(300, "far.rvf");
    scratch.write(deep, writeProjectText(oneBox(3)));
    const std::string here = fs::current_path().string();
    const struct {
        std::string typed, opened;
    } cases[] = {
        {here + "/elsewhere/deep/p.rvf", here + "/elsewhere/deep/p.rvf"},
        {"elsewhere/deep/p", here + "/elsewhere/deep/p.rvf"},
        {"./elsewhere/../elsewhere//deep/p.rvf", here + "/elsewhere/deep/p.rvf"},
        {deep, here + "/" + deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 60));
        startOnForm();
        openTyped(c.typed);
        headless::call([&] {
            EXPECT_EQ(session().project->path, c.opened);
            EXPECT_EQ(headless::windowTitle(),
                      fs::path(c.opened).filename().string() + " - RovavoRoro");
            EXPECT_TRUE(sameDesign(form(), oneBox(3)));
        });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
    }
}

// A typed directory is listed with the pattern kept; its one project enables
// Ok at once, and Enter opens it.
TEST_F(ProjectPaths, OpenProjectGoesIntoATypedDirectory) {
    fs::create_directories("elsewhere/deep");
    scratch.write("elsewhere/deep/p.rvf", writeProjectText(oneBox(3)));
    scratch.write("elsewhere/deep/p.txt", "not a project");
    startOnForm();
    openTyped("elsewhere/deep");
    headless::call([] {
        EXPECT_EQ(selector().host->dir, fs::current_path().string() + "/elsewhere/deep/");
        EXPECT_EQ(selector().host->names, (std::vector<std::string>{"..", "p.rvf"}));
        EXPECT_TRUE(selector().okEnabled);
    });
    headless::key(keyEnter);
    headless::call([] {
        EXPECT_EQ(fs::path(session().project->path).filename(), "p.rvf");
        EXPECT_TRUE(sameDesign(form(), oneBox(3)));
    });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
}

// Each refusal of Open Project names the file and the reason; the project
// open stays, its form too.
TEST_F(ProjectPaths, OpenProjectShowsTheRealReasonOfARefusal) {
    scratch.write("damaged.rvf", "{\"format\": \"rovavororo-project\", \"version\": 1,\n}");
    scratch.write("taken.rvf", writeProjectText(oneBox(3)));
    LockAttempt held = lockProject("taken.rvf");
    ASSERT_TRUE(held.lock.held()) << held.message;
    SmallFileSystem place(1 << 20);
    const std::string readOnly = (place.path() / "p.rvf").string();
    {
        FILE* f = std::fopen(readOnly.c_str(), "w");
        ASSERT_NE(f, nullptr);
        const std::string text = writeProjectText(oneBox(3));
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    ASSERT_TRUE(place.makeReadOnly());
    const struct {
        std::string typed, second;
        const char* prompt = "Can't open project:";
    } cases[] = {
        {"nothere", "nothere.rvf: No such file or directory"},
        {"taken", "taken.rvf", "Project is open elsewhere:"},
        {readOnly, "p.rvf: " + lockProject(readOnly).message},
        {"damaged", describeFailure("damaged.rvf", readProjectFile("damaged.rvf").read.failure)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ScreenShot expected = messageBoxOf(c.prompt, c.second);
        startOnForm();
        openTyped(c.typed);
        headless::call([&] {
            EXPECT_TRUE(boxShows("open-project-refused", expected));
            savePng("open-project-refused-" + std::to_string(&c - cases));
        });
        headless::key(keyEnter);
        expectStillOnForm();
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
    }
}

} // namespace
