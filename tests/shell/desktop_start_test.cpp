// A start from the desktop always has a project: the file given, the one used
// last, or a new one in the documents folder under a name not yet taken; a
// refusal then shows in the window. A project that cannot be written opens to
// be looked at, and nothing changed in it is lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/project_format.h"
#include "document/project_reader.h"
#include "editor/selection.h"
#include "kit/backend_headless.h"
#include "project/project_session.h"
#include "shell/desktop_start.h"
#include "tests/editor/editor_scenario.h"
#include "tests/menus/menu_script.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/files_written.h"
#include "tests/support/read_only_place.h"

namespace {

namespace fs = std::filesystem;

// HOME, XDG_CONFIG_HOME and XDG_STATE_HOME in the scratch directory.
class DesktopHome {
  public:
    DesktopHome() : dir_(fs::current_path() / "home") {
        fs::create_directories(dir_ / ".config");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
            const char* was = std::getenv(name);
            saved_.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
        }
        setenv("HOME", dir_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
        fs::create_directories(dir_ / "state");
    }
    ~DesktopHome() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    DesktopHome(const DesktopHome&) = delete;
    DesktopHome& operator=(const DesktopHome&) = delete;
    const fs::path& path() const { return dir_; }

  private:
    fs::path dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DesktopStart, TheProjectIsTheOneGivenTheOneUsedLastOrANewOne) {
    ScratchDirectory scratch;
    const DesktopHome home;
    EXPECT_EQ(desktopProjectPath("given.rvf"), "given.rvf");
    // No documents folder named: the home.
    EXPECT_EQ(desktopProjectPath(nullptr), (home.path() / "Untitled.rvf").string());
    // The documents folder as the desktop names it.
    fs::create_directories(home.path() / "Dokumente");
    std::ofstream(home.path() / ".config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    const fs::path documents = home.path() / "Dokumente";
    EXPECT_EQ(desktopProjectPath(nullptr), (documents / "Untitled.rvf").string());
    // A name already taken is passed over.
    std::ofstream(documents / "Untitled.rvf") << "{}";
    EXPECT_EQ(desktopProjectPath(nullptr), (documents / "Untitled 2.rvf").string());
    // The one used last, while it is there.
    std::ofstream(documents / "invoice.rvf") << "{}";
    rememberLastProject((documents / "invoice.rvf").string());
    EXPECT_EQ(desktopProjectPath(nullptr), (documents / "invoice.rvf").string());
    fs::remove(documents / "invoice.rvf");
    EXPECT_EQ(desktopProjectPath(nullptr), (documents / "Untitled 2.rvf").string());
}

class DesktopScenario : public EditorScenario {
  protected:
    ScratchDirectory scratch;
};

TEST_F(DesktopScenario, ARefusalAtTheStartShowsInTheWindow) {
    scratch.write("broken.rvf", "{\"format\": \"rovavororo-project\",\n \"version\": 9}\n");
    ProjectStart start = startProject("broken.rvf");
    ASSERT_FALSE(start.project);
    nextSession().startRefusal = start.refusal;
    nextSession().startStatus = start.status;
    // The refusal's box over the screen the window opened on, then the end.
    ScreenShot shown;
    headless::call([&] { shown = captureScreen(); });
    headless::key(keyEnter); // the box's Ok
    EXPECT_EQ(runProgram(), 2);
    EXPECT_FALSE(session().project);
    const Rect box = menuscript::layout().message.boxRect;
    EXPECT_NE(shown.at(box.left + 4, box.top + 4), shown.at(box.left - 4, box.top - 4))
        << "a box is drawn";
}

TEST_F(DesktopScenario, AProjectThatCannotBeWrittenOpensToBeLookedAt) {
    SmallFileSystem place(1 << 20);
    Form saved;
    FormObject box;
    box.right = 1, box.bottom = 1, box.lineStyle = LineStyle::thin;
    saved.objects.push_back(box);
    const fs::path file = place.path() / "shown.rvf";
    std::ofstream(file) << writeProjectText(saved);
    if (!place.makeReadOnly()) GTEST_SKIP() << "no read-only place here";
    const fs::path state = scratch.path() / "state";
    fs::create_directories(state);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    ProjectStart start = startProject(file.string());
    ASSERT_TRUE(start.project) << start.refusal;
    EXPECT_TRUE(start.project->readOnly);
    EXPECT_EQ(projectTitle(file.string(), true), "shown.rvf (read-only) - RovavoRoro");
    nextSession().project = std::move(start.project);
    headless::call([] { selectLast(editor()); });
    headless::key('d');
    headless::wait(1);
    headless::key(keyEnter); // "This project cannot be written:"
    headless::key(keyEscape);
    headless::key(keyEnter); // "Your design is kept in:"
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(headless::windowTitle(), "shown.rvf (read-only) - RovavoRoro");
    const std::vector<std::string> kept = namesIn(state / "rovavororo");
    ASSERT_FALSE(kept.empty());
    bool found = false;
    for (const std::string& name : kept)
        if (name.rfind("kept-", 0) == 0) {
            found = true;
            const ProjectFile k = readProjectFile((state / "rovavororo" / name).string());
            ASSERT_TRUE(k.read.form);
            EXPECT_TRUE(k.read.form->empty()) << "the change, kept";
        }
    EXPECT_TRUE(found);
    const ProjectFile onDisk = readProjectFile(file.string());
    EXPECT_EQ(onDisk.read.form->objects.size(), 1u) << "the file as it was";
}

} // namespace
