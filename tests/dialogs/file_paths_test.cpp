// The name field's paths taken apart: where the drive, directory and pattern
// go, the "." and ".." steps folded away, and the 79-character bound on the
// directory, including texts that fill their buffers to the last byte.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/file_paths.h"

namespace {

// What one splitPath call leaves behind: its verdict and both texts after editing in place.
struct Split {
    bool accepted;
    std::string dir, name;
};

Split split(const std::string& dir, const std::string& name) {
    // Zero-filled buffers copied one byte short keep a terminator even when the text is cut,
    // because strncpy adds none to a text that fills its count.
    char d[pathTextSize] = {}, n[pathTextSize] = {};
    std::strncpy(d, dir.c_str(), pathTextSize - 1);
    std::strncpy(n, name.c_str(), pathTextSize - 1);
    const bool ok = splitPath(d, n);
    return {ok, d, n};
}

} // namespace

// Directory parts come out in upper case and the pattern keeps its case: "sub\x*.*" gives "SUB\"
// and "x*.*". A name of just "." or ".." counts as a directory step, leaving "*.*" as the pattern.
TEST(FilePaths, SplitPathMovesDrivesAndDirectoriesOutOfTheName) {
    const std::string deep(70, 'D'); // "C:\" + 70 + "\" = 74 characters, + "ABCD\" = 79
    struct Case {
        const char* what;
        std::string dir, name;
        // A refused path leaves the directory exactly as it was passed, with no separator added,
        // yet the name is still cut down to its pattern. The bound applies after folding: a
        // 79-character directory plus "..\" is 82 characters, but it folds to 74 and is accepted.
        Split want;
    } cases[] = {
        {"a pattern alone", "C:\\FORMS", "*.fnt", {true, "C:\\FORMS\\", "*.fnt"}},
        {"an empty name lists everything", "C:\\FORMS\\", "", {true, "C:\\FORMS\\", "*.*"}},
        {"a drive replaces drive and directory", "C:\\FORMS\\", "a:*.*", {true, "A:", "*.*"}},
        {"a rooted path keeps the drive",
         "C:\\FORMS\\",
         "\\temp\\*.TXT",
         {true, "C:\\TEMP\\", "*.TXT"}},
        {"a relative path is appended",
         "C:\\FORMS\\",
         "sub\\x*.*",
         {true, "C:\\FORMS\\SUB\\", "x*.*"}},
        {"a directory entry", "C:\\FORMS\\", "SUB\\*.*", {true, "C:\\FORMS\\SUB\\", "*.*"}},
        {"the parent entry", "C:\\FORMS\\SUB\\", "..\\*.*", {true, "C:\\FORMS\\", "*.*"}},
        {"a typed ..", "C:\\FORMS\\SUB\\", "..", {true, "C:\\FORMS\\", "*.*"}},
        {"a typed .", "C:\\FORMS\\", ".", {true, "C:\\FORMS\\", "*.*"}},
        {"a .\\ step vanishes", "C:\\FORMS\\", ".\\SUB\\.\\*.*", {true, "C:\\FORMS\\SUB\\", "*.*"}},
        {"steps fold until none is left",
         "C:\\A\\B\\",
         "..\\..\\C\\..\\*.*",
         {true, "C:\\", "*.*"}},
        {".. right after the root stays", "C:\\", "..\\*.*", {true, "C:\\..\\", "*.*"}},
        {"the last separator splits", "C:\\", "X:DIR\\*.*", {true, "X:DIR\\", "*.*"}},
        // The directory's bound: 79 characters.
        {"a path to exactly 79 fits",
         "C:\\" + deep,
         "ABCD\\*.*",
         {true, "C:\\" + deep + "\\ABCD\\", "*.*"}},
        {"one more is refused; the pattern stays",
         "C:\\" + deep,
         "ABCDE\\*.TXT",
         {false, "C:\\" + deep, "*.TXT"}},
        {"a subdirectory entry past the bound",
         "C:\\" + deep + "\\ABCD\\",
         "SUB\\*.*",
         {false, "C:\\" + deep + "\\ABCD\\", "*.*"}},
        {"a parent step from a full directory fits again",
         "C:\\" + deep + "\\ABCD\\",
         "..\\*.*",
         {true, "C:\\" + deep + "\\", "*.*"}},
        {"a long typed path",
         "C:\\FORMS\\",
         std::string(60, 'P') + "\\" + std::string(10, 'Q') + "\\*.*",
         {false, "C:\\FORMS\\", "*.*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Split got = split(c.dir, c.name);
        EXPECT_EQ(got.accepted, c.want.accepted);
        EXPECT_EQ(got.dir, c.want.dir);
        EXPECT_EQ(got.name, c.want.name);
    }
}

// Calls splitPath directly, since the split helper would terminate both texts. Neither buffer
// holds a zero byte on entry, so the scan for the end has to be bounded by pathTextSize.
TEST(FilePaths, FullBuffersWithoutATerminatorStayInside) {
    char dir[pathTextSize], name[pathTextSize];
    std::memset(dir, 'D', sizeof dir);
    std::memset(name, '\\', sizeof name);
    splitPath(dir, name);
    // The result itself is left open; each text only has to end within its own buffer.
    EXPECT_LT(std::strlen(dir), sizeof dir);
    EXPECT_LT(std::strlen(name), sizeof name);
}

// The return value tells whether a step was folded, so a caller can repeat until it is false.
// "\A\..\B\..\" becomes "\B\..\" after one call and would need a second to reach "\". A leading
// ".." has no directory to remove and stays, and "..." is an ordinary name.
TEST(FilePaths, RemoveDotStepsTakesOneStepAtATime) {
    struct Case {
        const char* path;
        bool changed;
        const char* after;
    } cases[] = {
        {"\\FORMS\\SUB\\..\\", true, "\\FORMS\\"},
        {"\\FORMS\\.\\SUB\\", true, "\\FORMS\\SUB\\"},
        {"\\A\\..\\B\\..\\", true, "\\B\\..\\"},
        {"\\..\\", false, "\\..\\"},
        {"\\FORMS\\", false, "\\FORMS\\"},
        {"", false, ""},
        {"\\...\\", false, "\\...\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The folding edits its argument in place, so each literal is first copied to a writable
        // buffer.
        char buffer[pathTextSize];
        std::strcpy(buffer, c.path);
        EXPECT_EQ(removeDotSteps(buffer), c.changed);
        EXPECT_STREQ(buffer, c.after);
    }
}
