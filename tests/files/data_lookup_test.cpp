// Where the program's own files are read from: the current directory first
// (by DOS name, in any letter case), then each data directory in order, only
// a regular file counting there; a name found nowhere stays as asked. And the
// data directories of the running executable.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/data_files.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

struct LookupCase {
    const char* what;
    const char* inCwd;              // the host name in the current directory, or null
    std::vector<const char*> first; // what the first data directory holds
    std::vector<const char*> second;
    const char* expected; // "name", "first" or "second"
};

TEST(DataFileLookup, TheCurrentDirectoryComesFirstThenEachDataDirectory) {
    const LookupCase cases[] = {
        {"everywhere", "vrnhelp.doc", {"vrnhelp.doc"}, {"vrnhelp.doc"}, "name"},
        {"here in capitals", "VRNHELP.DOC", {"vrnhelp.doc"}, {}, "name"},
        {"only the second", nullptr, {"vrndemo.doc"}, {"vrnhelp.doc"}, "second"},
        {"both data directories", nullptr, {"vrnhelp.doc"}, {"vrnhelp.doc"}, "first"},
        {"a directory of that name first", nullptr, {"vrnhelp.doc/"}, {"vrnhelp.doc"}, "second"},
        {"nowhere", nullptr, {}, {}, "name"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDirectory scratch; // the current directory while it lives
        const fs::path first = scratch.path() / "first", second = scratch.path() / "second";
        auto fill = [](const fs::path& dir, const std::vector<const char*>& names) {
            fs::create_directory(dir);
            for (std::string name : names) {
                if (name.back() == '/')
                    fs::create_directory(dir / name.substr(0, name.size() - 1));
                else
                    std::ofstream(dir / name) << "text\r\n";
            }
        };
        fs::create_directory("here");
        fs::current_path("here");
        if (c.inCwd != nullptr) std::ofstream(c.inCwd) << "text\r\n";
        fill(first, c.first);
        fill(second, c.second);
        kitSetDataDirectories({first.string(), second.string()});
        const std::string expected = std::string(c.expected) == "name" ? "vrnhelp.doc"
                                     : std::string(c.expected) == "first"
                                         ? (first / "vrnhelp.doc").string()
                                         : (second / "vrnhelp.doc").string();
        EXPECT_EQ(kitDataPath("vrnhelp.doc"), expected);
        fs::current_path(scratch.path());
        kitSetDataDirectories({});
    }
}

TEST(DataFileLookup, AnExecutableFindsTheShareDirectoryBesideItAndItsBuildsData) {
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string installed = (exeDir / "../share/rovavororo").lexically_normal().string();
    // Run from its build: the build's data comes after the installed place.
    EXPECT_EQ(kitProgramDataDirectories("../share/rovavororo", exeDir.c_str(), "/src/data"),
              (std::vector<std::string>{installed, "/src/data"}));
    // Anywhere else (an installed copy): the installed place only.
    EXPECT_EQ(kitProgramDataDirectories("../share/rovavororo", "/nonexistent/build", "/src/data"),
              (std::vector<std::string>{installed}));
}

} // namespace
