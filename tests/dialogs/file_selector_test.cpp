// The file selector over a prepared directory tree, as a person uses it: the
// sorted listing with 8.3 names and aliases, scrolling with the bar and its
// arrows, entering and leaving directories, paths and drives typed into the
// name field (one too long refused), the letter jump, Ok, double-clicks and
// Enter, "Too Many Files!!", dates, an unreadable directory, and the screen
// given back when the box closes.
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/file_selector.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// The box on the 640 x 480 screen.
constexpr Rect boxRect{188, 60, 452, 420};
constexpr Rect fieldRect{204, 103, 436, 128};
constexpr Rect okRect{204, 374, 270, 399};
constexpr Rect cancelRect{370, 374, 436, 399};
constexpr Rect listRect{204, 139, 419, 363};
constexpr Rect listArea{206, 141, 417, 361}; // inside its frame
constexpr Rect barRect{420, 139, 435, 363};
constexpr Rect upArrow{420, 139, 435, 160};
constexpr Rect downArrow{420, 342, 435, 363};
constexpr int rows = 24; // (361 - 141) / 9

using Names = std::vector<std::string>;

void check(std::function<void()> f) {
    headless::call(std::move(f));
}

void play() {
    Event event;
    while (!headless::finished())
        nextEvent(false, &event);
}

// The selector whose box is open.
const FileSelector& selector() {
    static const FileSelector none;
    const FileSelector* s = shownFileSelector();
    EXPECT_NE(s, nullptr) << "no file selector is open";
    return s != nullptr ? *s : none;
}

void clickIn(const Rect& r) {
    headless::click(static_cast<int16>((r.left + r.right) / 2),
                    static_cast<int16>((r.top + r.bottom) / 2));
}

// The middle of list row i.
int16 rowY(int i) {
    return static_cast<int16>(listRect.top + 2 + kitFontDescent() + i * kitFontLineSpacing() + 4);
}
void clickRow(int i) {
    headless::click(300, rowY(i));
}

// Replaces the name field's text by typing, and ends it with Enter.
void typeName(const std::string& text) {
    clickIn(fieldRect);
    for (int i = 0; i < 80; ++i)
        headless::key(keyBackspace);
    headless::text(text.c_str());
    headless::key(keyEnter);
}

Names heldNames() {
    Names out;
    for (int32 i = 0; i < selector().held; ++i)
        out.push_back(selector().fileArray[i].fileName);
    return out;
}

void setTime(const fs::path& path, int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    const utimbuf times{when, when};
    utime(path.c_str(), &times);
}

// One run of the selector, opened at the program's next poll.
struct SelectorRun {
    int16 result = -1;
    char buffer[fileBufferSize] = "";
};

void openSelector(SelectorRun& run, const char* start) {
    std::snprintf(run.buffer, sizeof run.buffer, "%s", start);
    check(
        [&run] { run.result = accepted(runFileSelector(session().dialogs, run.buffer)) ? 1 : 0; });
    check([] {}); // the box's look at the clock as it opens takes a step
}

class FileSelectorScenario : public ShellScenario {
  protected:
    void SetUp() override {
        ShellScenario::SetUp();
        fs::create_directories("FORMS/SUB");
        scratch.write("FORMS/ROMAN.FNT", "roman");
        scratch.write("FORMS/SCRIPT.FNT", "script");
        scratch.write("FORMS/SUB/INNER.DOC", "inner");
        fs::create_directory("Sub Dir");
        scratch.write("Sub Dir/Notes for you.txt", "notes");
        scratch.write("Long Name.txt", "long one");
        scratch.write("README.TXT", "readme");
        scratch.write("MENU.TXT", "menu");
        scratch.write("zeta.doc", "zeta");
        char name[16];
        for (int i = 0; i < 30; ++i) {
            std::snprintf(name, sizeof name, "TEXT%02d.TXT", i);
            scratch.write(name, "t");
        }
        bootProgram();
        ASSERT_EQ(dosGetCwd(cwd, sizeof cwd), 0);
        here = std::string(cwd) + "\\";
    }

    char cwd[80] = "";
    std::string here; // the directory line for the scratch directory
};

Names topLevel() {
    Names n = {".", "..", "FORMS", "LONGNA~1.TXT", "MENU.TXT", "README.TXT", "SUBDIR~1"};
    char name[16];
    for (int i = 0; i < 30; ++i) {
        std::snprintf(name, sizeof name, "TEXT%02d.TXT", i);
        n.push_back(name);
    }
    n.push_back("ZETA.DOC");
    return n;
}

} // namespace

TEST_F(FileSelectorScenario, ListsTheDirectorySortedAndGivesTheScreenBack) {
    const ScreenShot before = captureScreen();
    SelectorRun run;
    openSelector(run, "*.*");
    check([&] {
        savePng("file-selector");
        EXPECT_TRUE(kitEqualRects(&selector().bar.barRect, &barRect));
        EXPECT_EQ(std::string(selector().dirText), here);
        EXPECT_STREQ(selector().nameText, "*.*");
        EXPECT_EQ(std::string(run.buffer), here + "*.*") << "the search pattern";
        EXPECT_EQ(heldNames(), topLevel()) << "directories and files sorted together";
        EXPECT_EQ(selector().fileCount, 38);
        EXPECT_EQ(selector().visibleCount, 38);
        EXPECT_EQ(selector().bar.minValue, 0);
        EXPECT_EQ(selector().bar.maxValue, 37);
        EXPECT_EQ(selector().bar.value, 0);
        EXPECT_FALSE(selector().okEnabled) << "more than one entry";
        EXPECT_EQ(headless::cursorShape(), kitCursorArrow) << "the busy cursor is gone";
        // Rows with text down to the last one, the list's frame black.
        EXPECT_EQ(pixelAt(listRect.left, 250), 8);
        int inked = 0;
        for (int i = 0; i < rows; ++i)
            for (int x = 210; x < 400; ++x)
                if (pixelAt(x, rowY(i)) == screenLook.colours.textColour ||
                    pixelAt(x, rowY(i) - 2) == screenLook.colours.textColour) {
                    ++inked;
                    break;
                }
        EXPECT_EQ(inked, rows);
    });
    headless::key(keyEscape); // does nothing
    check([&] { EXPECT_EQ(run.result, -1) << "Esc left the box"; });
    clickIn(cancelRect);
    play();
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(std::string(run.buffer), here + "*.*") << "Cancel leaves the search pattern";
    EXPECT_TRUE(screenMatches("file-selector-closed", before));
}

TEST_F(FileSelectorScenario, TheBarAndItsArrowsScrollTheList) {
    SelectorRun run;
    ScreenShot atSix, atSeven; // the list painted whole from entries 6 and 7
    openSelector(run, "*.*");
    headless::key('S');
    check([&] {
        EXPECT_EQ(selector().firstShown, 6);
        atSix = captureScreen();
    });
    headless::key('T');
    check([&] {
        EXPECT_EQ(selector().firstShown, 7);
        atSeven = captureScreen();
    });
    headless::key(0, 71); // an extended key: back to the start
    check([] { EXPECT_EQ(selector().firstShown, 0); });
    // Rows moved one line at a time show what a whole painting shows.
    for (int i = 0; i < 7; ++i)
        clickIn(downArrow);
    check([&] {
        EXPECT_EQ(selector().bar.value, 7);
        EXPECT_EQ(selector().firstShown, 7);
        EXPECT_EQ(selector().visibleCount, 31);
        EXPECT_TRUE(screenMatches("file-list-line-down", atSeven, listArea));
    });
    clickIn(upArrow);
    check([&] {
        EXPECT_EQ(selector().firstShown, 6);
        EXPECT_TRUE(screenMatches("file-list-line-up", atSix, listArea));
    });
    clickIn(downArrow);
    // A press in the track below the thumb: a page is 23 rows.
    headless::click(427, 330);
    check([] {
        EXPECT_EQ(selector().bar.value, 30);
        EXPECT_EQ(selector().visibleCount, 8);
    });
    headless::click(427, 335);
    check([] { EXPECT_EQ(selector().bar.value, 30) << "fewer than a page left: no page step"; });
    // The thumb (now at 290..311) dragged to the bottom shows the last entry alone.
    headless::move(427, 300);
    headless::press();
    headless::move(427, 470);
    headless::release();
    check([] {
        EXPECT_EQ(selector().bar.value, 37);
        EXPECT_EQ(selector().firstShown, 37);
        EXPECT_EQ(selector().visibleCount, 1);
    });
    clickIn(cancelRect);
    play();
    EXPECT_EQ(run.result, 0);
}

TEST_F(FileSelectorScenario, DirectoriesAreEnteredAndLeftByTheirEntries) {
    SelectorRun run;
    openSelector(run, "*.*");
    struct Step {
        int row;
        std::string dir;
        Names names;
    } steps[] = {
        {2, here + "FORMS\\", {".", "..", "ROMAN.FNT", "SCRIPT.FNT", "SUB"}},
        {4, here + "FORMS\\SUB\\", {".", "..", "INNER.DOC"}},
        {1, here + "FORMS\\", {".", "..", "ROMAN.FNT", "SCRIPT.FNT", "SUB"}},
        {0, here + "FORMS\\", {".", "..", "ROMAN.FNT", "SCRIPT.FNT", "SUB"}},
        {1, here, topLevel()},
        // A host name DOS cannot show, under its alias.
        {6, here + "SUBDIR~1\\", {".", "..", "NOTESF~1.TXT"}},
    };
    for (const Step& s : steps) {
        clickRow(s.row);
        check([&s] {
            SCOPED_TRACE(s.dir);
            EXPECT_EQ(std::string(selector().dirText), s.dir);
            EXPECT_STREQ(selector().nameText, "*.*");
            EXPECT_EQ(heldNames(), s.names);
            EXPECT_EQ(selector().bar.value, 0);
            EXPECT_EQ(selector().bar.maxValue, static_cast<int16>(s.names.size() - 1));
        });
    }
    // Two presses on the aliased file: it opens by the path returned.
    headless::wait(11);
    clickRow(2);
    clickRow(2);
    play();
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(std::string(run.buffer), here + "SUBDIR~1\\NOTESF~1.TXT");
    char text[16] = "";
    EXPECT_EQ(kitLoadFile(run.buffer, text, sizeof text), 5);
    EXPECT_STREQ(text, "notes");
}

TEST_F(FileSelectorScenario, AFileIsChosenByOkByADoubleClickOrByEnter) {
    struct Case {
        const char* what;
        std::function<void()> script;
        int16 result;
        const char* chosen; // after the directory; nullptr: the search pattern
    } cases[] = {
        {"one press, then Ok",
         [] {
             clickRow(0);
             clickIn(okRect);
         },
         1, "ROMAN.FNT"},
        {"two presses within 10 ticks",
         [] {
             clickRow(1);
             headless::wait(9);
             clickRow(1);
         },
         1, "SCRIPT.FNT"},
        {"two presses on two files within 10 ticks",
         [] {
             clickRow(0);
             headless::wait(5);
             clickRow(1);
         },
         1, "SCRIPT.FNT"},
        {"two presses 10 ticks apart, then Cancel",
         [] {
             clickRow(0);
             headless::wait(10);
             clickRow(0);
             clickIn(cancelRect);
         },
         0, "ROMAN.FNT"},
        {"Enter with two entries and no choice is a letter; Ok is refused",
         [] {
             headless::key(keyEnter);
             clickIn(okRect);
             clickIn(cancelRect);
         },
         0, nullptr},
        {"Enter after a press",
         [] {
             clickRow(0);
             headless::key(keyEnter);
         },
         1, "ROMAN.FNT"},
    };
    fs::current_path("FORMS");
    const std::string forms = here + "FORMS\\";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        SelectorRun run;
        openSelector(run, "*.fnt");
        check([&] {
            EXPECT_EQ(std::string(selector().dirText), forms);
            EXPECT_STREQ(selector().nameText, "*.fnt");
            EXPECT_EQ(std::string(run.buffer), forms + "*.fnt");
        });
        headless::wait(11); // a first press soon after opening counts as a second
        c.script();
        play();
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(std::string(run.buffer), forms + (c.chosen ? c.chosen : "*.fnt"));
    }
}

TEST_F(FileSelectorScenario, TheNameFieldTakesPatternsDrivesAndPaths) {
    const std::string absolute = std::string(cwd).substr(2); // without the drive
    // A relative path that makes the directory exactly 79 characters, and one more.
    std::string fits;
    while (here.size() + fits.size() + 9 + 2 <= 79)
        fits += "ABCDEFGH\\";
    fits += std::string(79 - here.size() - fits.size() - 1, 'X') + "\\";
    ASSERT_EQ(here.size() + fits.size(), 79u);
    const std::string tooLong = "Y" + fits;
    struct Case {
        std::string typed;
        std::string dir, name;
        int16 fileCount;
        int bells;
    } cases[] = {
        {"*.TXT", here, "*.TXT", 33, 0},
        {"A:*.*", "A:", "*.*", -1, 0},
        {absolute + "\\FORMS\\*.FNT", here + "FORMS\\", "*.FNT", 2, 0},
        {"forms\\sub\\..\\*.fnt", here + "FORMS\\", "*.fnt", 2, 0},
        {"FORMS\\.\\SUB\\", here + "FORMS\\SUB\\", "*.*", 3, 0},
        {"..", "", "*.*", 0, 0}, // the parent: checked below
        {"ZETA.DOC", here, "ZETA.DOC", 1, 0},
        {fits + "*.*", here + fits, "*.*", -1, 0},
        {tooLong + "*.*", here, "*.*", 38, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        headless::reset();
        const int bells = bellsRung();
        SelectorRun run;
        openSelector(run, "*.*");
        typeName(c.typed);
        check([&] {
            if (c.dir.empty()) {
                const std::string parent = here.substr(0, here.rfind('\\', here.size() - 2) + 1);
                EXPECT_EQ(std::string(selector().dirText), parent);
            } else {
                EXPECT_EQ(std::string(selector().dirText), c.dir);
                EXPECT_EQ(selector().fileCount, c.fileCount);
            }
            EXPECT_EQ(std::string(selector().nameText), c.name);
            EXPECT_EQ(bellsRung() - bells, c.bells);
            EXPECT_EQ(selector().okEnabled, selector().fileCount == 1);
        });
        clickIn(cancelRect);
        play();
        EXPECT_EQ(run.result, 0);
    }
    // One entry: Enter accepts the search pattern at once.
    SelectorRun run;
    openSelector(run, "ZETA.DOC");
    headless::key(keyEnter);
    play();
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(std::string(run.buffer), here + "ZETA.DOC");
}

TEST_F(FileSelectorScenario, TypedLettersJumpToTheFirstNameNotBelowThem) {
    struct Case {
        uint16 key, scan;
        int32 first;
        int16 visible;
    } cases[] = {
        {'m', 0, 4, 34}, {'M', 0, 4, 34}, {'N', 0, 5, 33},
        {'z', 0, 37, 1}, {'~', 0, 0, 38}, // above every first character: from the start
        {0, 80, 0, 38},                   // an extended key
        {'.', 0, 0, 38},
    };
    SelectorRun run;
    openSelector(run, "*.*");
    for (const Case& c : cases) {
        headless::key(c.key, c.scan);
        check([&c] {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(selector().firstShown, c.first);
            EXPECT_EQ(selector().bar.value, c.first);
            EXPECT_EQ(selector().visibleCount, c.visible);
        });
    }
    clickIn(cancelRect);
    play();
}

// Listings of 2731 entries and more are not held: the list says so, and
// presses, letters and the bar read nothing; Ok returns the search pattern.
TEST_F(FileSelectorScenario, TooManyFilesAreNotHeldAndNothingReadsThem) {
    fs::create_directory("BIG");
    fs::create_directory("FULL");
    char name[32];
    for (int i = 0; i < 2730; ++i) {
        std::snprintf(name, sizeof name, "FULL/F%04d.TXT", i);
        scratch.write(name, "");
    }
    fs::copy("FULL", "BIG", fs::copy_options::recursive);
    scratch.write("BIG/F9999.TXT", ""); // 2731 with the one more
    SelectorRun run;
    openSelector(run, "FULL\\F*.TXT");
    check([] {
        EXPECT_EQ(selector().held, 2730) << "2730 entries fit in 65535 bytes";
        EXPECT_EQ(selector().fileCount, 2730);
    });
    clickIn(cancelRect);
    play();

    headless::reset();
    openSelector(run, "BIG\\F*.TXT");
    check([] {
        savePng("file-selector-too-many");
        EXPECT_EQ(selector().fileArray, nullptr);
        EXPECT_EQ(selector().fileCount, 2731);
        EXPECT_TRUE(selector().okEnabled);
    });
    clickRow(0);
    headless::key('F');
    clickIn(downArrow);
    headless::click(427, 330);
    check([] { EXPECT_EQ(selector().fileArray, nullptr); });
    clickIn(okRect);
    play();
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(std::string(run.buffer), here + "BIG\\F*.TXT");
}

// Dates show month, day and the year's last two digits, whatever the century.
TEST_F(FileSelectorScenario, DatesShowTwoDigitYears) {
    fs::create_directory("DATED");
    struct Case {
        const char* file;
        int year, month, day;
        const char* shown;
    } cases[] = {
        {"A1999.TXT", 1999, 6, 15, "06/15/99"},
        {"B2000.TXT", 2000, 1, 1, "01/01/00"},
        {"C2026.TXT", 2026, 12, 24, "12/24/26"},
    };
    for (const Case& c : cases) {
        scratch.write(std::string("DATED/") + c.file, "");
        setTime(fs::path("DATED") / c.file, c.year, c.month, c.day);
    }
    SelectorRun run;
    openSelector(run, "DATED\\*.TXT");
    check([&] {
        // Wiping the date column and drawing the expected date there changes
        // nothing when the list showed exactly that.
        const int16 lh = kitFontLineSpacing();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(cases[i].shown);
            const ScreenShot shown = captureScreen();
            const int16 baseLine = static_cast<int16>(listRect.top + 2 + lh + i * lh);
            const Rect column{340, static_cast<int16>(baseLine - lh + 1), 417,
                              static_cast<int16>(baseLine + kitFontDescent() + 1)};
            kitBackColour(0);
            kitEraseRect(&column);
            kitPenColour(screenLook.colours.textColour);
            kitTextMode(kitTextOpaque);
            kitTextAlign(0, 0);
            kitTextStyle(kitFaceProportional);
            kitMoveTo(340, baseLine);
            kitDrawText(cases[i].shown);
            EXPECT_TRUE(screenMatches(std::string("file-date-") + cases[i].shown, shown));
        }
    });
    clickIn(cancelRect);
    play();
}

// A directory that cannot be read lists "No Files!!" and the box goes on. Root
// reads every directory, so as root the selector runs as nobody in a child.
TEST_F(FileSelectorScenario, AnUnreadableDirectoryListsNoFiles) {
    fs::create_directory("LOCKED");
    scratch.write("LOCKED/SECRET.TXT", "s");
    fs::permissions("LOCKED", fs::perms::none);
    auto body = [this] {
        SelectorRun run;
        bool noFiles = false;
        openSelector(run, "LOCKED\\*.*");
        check([&] { noFiles = selector().fileCount == -1 && !selector().okEnabled; });
        clickRow(0);
        headless::key('S');
        clickIn(cancelRect);
        play();
        return noFiles && run.result == 0 && std::string(run.buffer) == here + "LOCKED\\*.*";
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(body());
        return;
    }
    fs::permissions(scratch.path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    const ChildResult r = runInChild([&] {
        if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(100);
        std::_Exit(body() ? 0 : 1);
    });
    EXPECT_EQ(r.status, 0) << r.err;
}
