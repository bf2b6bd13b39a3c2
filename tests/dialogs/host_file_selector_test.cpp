// The file selector over the host's own names, as Open Project opens it:
// names as the directory holds them (in the screen's characters, a '?' for
// what it cannot show, cut in the middle where the row is narrow), entering
// and leaving directories with the pattern kept, the letter jump by small
// letters and capitals alike, and typed paths followed, refused with the
// bell, or put back by Cancel. The DOS selector's own behaviour is
// file_selector_test.cpp's.
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/file_selector.h"
#include "kit/host_text.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr Rect fieldRect{204, 103, 436, 128};
constexpr Rect okRect{204, 374, 270, 399};
constexpr Rect cancelRect{370, 374, 436, 399};
constexpr Rect listArea{206, 141, 417, 361};

using Names = std::vector<std::string>;

void check(std::function<void()> f) {
    headless::call(std::move(f));
}

void play() {
    Event event;
    while (!headless::finished())
        nextEvent(false, &event);
}

const FileSelector& selector() {
    static const FileSelector none;
    const FileSelector* s = shownFileSelector();
    EXPECT_TRUE(s != nullptr && s->host) << "no host names selector is open";
    return s != nullptr && s->host ? *s : none;
}

void clickIn(const Rect& r) {
    headless::click(static_cast<int16>((r.left + r.right) / 2),
                    static_cast<int16>((r.top + r.bottom) / 2));
}

int16 rowY(int i) {
    return static_cast<int16>(139 + 2 + kitFontDescent() + i * kitFontLineSpacing() + 4);
}
void clickRow(int i) {
    headless::click(300, rowY(i));
}

// The name field's text replaced by typing (host text, in the screen's
// characters), ended by Enter.
void typeName(const std::string& utf8) {
    clickIn(fieldRect);
    for (int i = 0; i < 20; ++i)
        headless::key(keyBackspace);
    headless::text(screenText(utf8).c_str()); // a key a step, each taken before the next
    headless::key(keyEnter);
}

struct HostRun {
    DialogEnd end = DialogEnd::leftOpen;
    std::string path;
};

void openSelector(HostRun& run, const std::string& startDir) {
    check([&run, startDir] {
        run.end = runHostFileSelector(session().dialogs, startDir, "*.rvf", run.path);
    });
    check([] {}); // the box's look at the clock as it opens takes a step
}

std::string shownDir() {
    return selector().host->dir;
}
Names shownNames() {
    return selector().host->names;
}
// The name field as it shows.
std::string fieldShows() {
    return selector().host->field.data();
}

class HostSelector : public ShellScenario {
  protected:
    void SetUp() override {
        ShellScenario::SetUp();
        fs::create_directories("Projects/2026 spring");
        scratch.write("Projects/invoice.rvf", "{}");
        scratch.write("Projects/Order.RVF", "{}");
        scratch.write("Projects/notes.txt", "notes");
        scratch.write("Projects/2026 spring/café.rvf", "{}");
        scratch.write("Projects/2026 spring/日本.rvf", "{}");
        scratch.write("Projects/2026 spring/\xff\xfe.rvf", "{}"); // no UTF-8 at all
        scratch.write("Projects/2026 spring/" + std::string(60, 'n') + " final 2.rvf", "{}");
        bootProgram();
        here = fs::current_path().string() + "/";
    }
    std::string here;
};

} // namespace

TEST_F(HostSelector, ShowsNamesAsTheyAreAndWalksWithThePatternKept) {
    const ScreenShot before = captureScreen();
    HostRun run;
    openSelector(run, here + "Projects");
    check([&] {
        EXPECT_EQ(shownDir(), here + "Projects/");
        EXPECT_EQ(fieldShows(), "*.rvf");
        EXPECT_EQ(shownNames(), (Names{"..", "2026 spring", "invoice.rvf", "Order.RVF"}));
        EXPECT_FALSE(selector().okEnabled) << "two files listed";
    });
    clickRow(1);
    check([&] {
        savePng("host-selector-names");
        EXPECT_EQ(shownDir(), here + "Projects/2026 spring/");
        EXPECT_EQ(fieldShows(), "*.rvf") << "the pattern is kept";
        EXPECT_EQ(shownNames(), (Names{"..", "café.rvf", std::string(60, 'n') + " final 2.rvf",
                                       "日本.rvf", "\xff\xfe.rvf"}));
        // What the rows show: the screen's own characters, '?' for the rest.
        EXPECT_STREQ(selector().fileArray[1].fileName, "caf\x82.rvf");
        EXPECT_STREQ(selector().fileArray[3].fileName, "??.rvf");
        EXPECT_STREQ(selector().fileArray[4].fileName, "??.rvf");
        // The long name is cut before the list's edge, which would clip it.
        for (int y = rowY(2) - 6; y < rowY(2) + 3; ++y)
            for (int x = listArea.right - 4; x < listArea.right; ++x)
                EXPECT_NE(pixelAt(x, y), screenLook.colours.textColour) << x << ", " << y;
    });
    // A name the screen cannot show is chosen all the same, as it is.
    headless::wait(11);
    clickRow(4);
    clickIn(okRect);
    play();
    EXPECT_EQ(run.end, DialogEnd::okButton);
    EXPECT_EQ(run.path, here + "Projects/2026 spring/\xff\xfe.rvf");
    EXPECT_TRUE(screenMatches("host-selector-closed", before));
}

TEST_F(HostSelector, ParentEntriesLettersAndDoubleClicks) {
    HostRun run;
    openSelector(run, here + "Projects/2026 spring");
    clickRow(0); // ".."
    check([&] { EXPECT_EQ(shownDir(), here + "Projects/"); });
    headless::key('o'); // a small letter finds "Order.RVF" among the capitals
    check([] { EXPECT_EQ(selector().firstShown, 3); });
    headless::key('I');
    check([] { EXPECT_EQ(selector().firstShown, 2); });
    headless::wait(11);
    clickRow(0); // invoice.rvf, now the first row shown
    clickRow(0);
    play();
    EXPECT_EQ(run.end, DialogEnd::doubleClick);
    EXPECT_EQ(run.path, here + "Projects/invoice.rvf");
}

// What the name field does with each text, ended by Enter.
TEST_F(HostSelector, TypedPathsAreFollowedOrRefusedWithTheBell) {
    const struct {
        std::string typed;
        std::string dir;   // shown afterwards (the box still open)
        std::string field; // the name field afterwards
        int bells;
    } cases[] = {
        {"Projects", "Projects/", "*.rvf", 0},
        {"Projects/2026 spring/../", "Projects/", "*.rvf", 0},
        {"Projects/*.txt", "Projects/", "*.txt", 0},
        {"/", "/", "*.rvf", 0},
        {"nodir/*.rvf", "", "nodir/*.rvf", 1},                   // no such directory
        {std::string(PATH_MAX - 10, 'p') + "/*.rvf", "", "", 1}, // past what the system takes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 40));
        headless::reset();
        bootProgram();
        HostRun run;
        openSelector(run, here);
        typeName(c.typed);
        check([&] {
            EXPECT_EQ(shownDir(), c.dir == "/" ? "/" : here + c.dir);
            if (!c.field.empty()) {
                EXPECT_EQ(fieldShows(), c.field);
            }
            EXPECT_EQ(bellsRung(), c.bells);
        });
        clickIn(cancelRect);
        play();
        EXPECT_EQ(run.end, DialogEnd::cancelButton);
    }
}

// A typed name ends the box with that path, exact even where the screen's
// characters stand for the host's; Cancel after editing puts the field back.
TEST_F(HostSelector, ATypedNameIsTheAnswerAndCancelPutsTheFieldBack) {
    HostRun run;
    openSelector(run, here + "Projects");
    clickIn(fieldRect);
    headless::text("xyz");
    clickIn(cancelRect);
    check([] { EXPECT_EQ(fieldShows(), "*.rvf"); });
    typeName("2026 spring/café");
    play();
    EXPECT_EQ(run.end, DialogEnd::enterKey);
    EXPECT_EQ(run.path, here + "Projects/2026 spring/café");
}

// A listing holds at most 2730 entries: past that "Too Many Files!!", but
// files the pattern does not take never count.
TEST_F(HostSelector, OnlyTheEntriesListedCountTowardsTheLimit) {
    fs::create_directories("Many");
    for (int i = 0; i < 2800; ++i)
        scratch.write("Many/note" + std::to_string(i) + ".txt", "");
    scratch.write("Many/a.rvf", "{}");
    scratch.write("Many/b.rvf", "{}");
    HostRun run;
    openSelector(run, here + "Many");
    check([] { EXPECT_EQ(shownNames(), (Names{"..", "a.rvf", "b.rvf"})); });
    typeName("*.txt");
    check([] {
        EXPECT_FALSE(selector().fileArray) << "more than one listing holds";
        EXPECT_TRUE(selector().okEnabled);
    });
    headless::key('n'); // nothing to jump through
    clickRow(0);        // nor to press
    clickIn(cancelRect);
    play();
    EXPECT_EQ(run.end, DialogEnd::cancelButton);
}
