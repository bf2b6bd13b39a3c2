// The document viewer as a person meets it: Help and About from the menus,
// the window's geometry, the lines shown for each way of paging (compared
// with a fresh window opened at the same line), the keys that close it or
// not, the three failure boxes, and the editing screen given back.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "dialogs/dialog_box.h"
#include "dialogs/document_lines.h"
#include "dialogs/document_viewer.h"
#include "kit/kit.h"
#include "services/event_source.h"
#include "services/colour_scheme.h"
#include "tests/menus/menu_script.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int aboutMenu = 0, helpMenu = 6;
constexpr const char* title = "VARNOK FORM 3.0 Demo Version 3.0a";
constexpr Point offEverything = {25, 260};

// The window on the 640 x 480 screen.
constexpr Rect viewerRect{79, 64, 561, 416};
constexpr Rect closeBox{85, 70, 96, 83};
constexpr Rect textArea{96, 101, 527, 399};
constexpr Rect barRect{529, 100, 544, 400};
constexpr Rect upArrow{529, 100, 544, 121};
constexpr Rect downArrow{529, 379, 544, 400};

class ViewerScenario : public ShellScenario {};

void check(std::function<void()> f) {
    headless::call(std::move(f));
}

// Runs the script without the main loop (so no cross-hair follows the pointer).
void play() {
    Event event;
    while (!headless::finished())
        nextEvent(false, &event);
}

// "line 00" to "line nn", each ended by CR LF.
std::string numberedLines(int first, int last) {
    std::string text;
    char line[24];
    for (int i = first; i <= last; ++i) {
        std::snprintf(line, sizeof line, "line %02d\r\n", i);
        text += line;
    }
    return text;
}

std::string readFile(const fs::path& path) {
    std::string s(70000, '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return "";
    s.resize(std::fread(s.data(), 1, s.size(), f));
    std::fclose(f);
    return s;
}

bool same(const Rect& a, const Rect& b) {
    return kitEqualRects(&a, &b) != 0;
}

::testing::AssertionResult textAreaMatches(const std::string& name, const ScreenShot& expected) {
    return screenMatches(name, expected, textArea);
}

// Opens the viewer on `file` at the next poll; the steps after it go to the
// viewer until it closes. The text goes with the viewer, as in the menu commands.
// `running` points at the viewer while its loop runs.
void view(std::string file, bool* closed = nullptr, DocumentViewer** running = nullptr) {
    check([file, closed, running] {
        std::optional<DocumentViewer> opened = loadDocument(session().dialogs, file.c_str(), title);
        ASSERT_TRUE(opened.has_value());
        if (running) *running = &*opened;
        runViewer(session().dialogs, *opened);
        if (running) *running = nullptr;
        if (closed) *closed = true;
    });
}

// The viewer whose loop is running.
const DocumentViewer& viewer() {
    static const DocumentViewer none;
    const DocumentViewer* v = shownViewer();
    EXPECT_NE(v, nullptr) << "no viewer is running";
    return v != nullptr ? *v : none;
}

void clickIn(const Rect& r) {
    headless::click(static_cast<int16>((r.left + r.right) / 2),
                    static_cast<int16>((r.top + r.bottom) / 2));
}

// Presses in the bar's track below and above the thumb, wherever it is.
void pageDown() {
    headless::click((barRect.left + barRect.right) / 2, downArrow.top - 2);
}
void pageUp() {
    headless::click((barRect.left + barRect.right) / 2, upArrow.bottom + 2);
}

int count(const Rect& r, uint8 colour) {
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            n += pixelAt(x, y) == colour;
    return n;
}

} // namespace

TEST_F(ViewerScenario, HelpAndAboutShowTheirDocumentsAndTheEditingScreenComesBack) {
    fs::copy(dataDirectory() / "vrnhelp.doc", scratch.path());
    fs::copy(dataDirectory() / "vrndemo.doc", scratch.path());
    struct Case {
        int menu, item;
        const char* file;
    } cases[] = {{helpMenu, 0, "vrnhelp.doc"}, {aboutMenu, 0, "vrndemo.doc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        headless::reset();
        menuscript::layout();
        ScreenShot before;
        menuscript::moveTo(offEverything);
        check([&] { before = captureScreen(); });
        menuscript::choose(c.menu, c.item);
        check([&] {
            savePng(std::string("viewer-") + c.file);
            EXPECT_TRUE(same(viewer().viewerRect, viewerRect));
            EXPECT_TRUE(same(viewer().closeBoxRect, closeBox));
            EXPECT_TRUE(same(viewer().textRect, textArea));
            EXPECT_TRUE(same(viewer().viewerBar.barRect, barRect));
            // The title bar's lower edge, dark then light; the close box's edges.
            EXPECT_EQ(pixelAt(300, 85), screenLook.colours.darkEdge);
            EXPECT_EQ(pixelAt(300, 86), screenLook.colours.lightEdge);
            EXPECT_EQ(pixelAt(closeBox.left, 76), screenLook.colours.lightEdge);
            EXPECT_EQ(pixelAt(closeBox.right, 76), screenLook.colours.darkEdge);
            EXPECT_GT(count(Rect{200, 66, 440, 83}, screenLook.colours.textColour), 20)
                << "the title";
            const std::string bytes = readFile(c.file);
            EXPECT_EQ(viewer().viewerBar.maxValue,
                      countDocLines(bytes.data(), static_cast<int32>(bytes.size())) - 1);
            EXPECT_GT(count(Rect{104, 102, 520, 110}, 8), 20) << "the first line in black";
        });
        clickIn(closeBox);
        menuscript::moveTo(offEverything);
        check([&] {
            EXPECT_EQ(shownViewer(), nullptr);
            EXPECT_TRUE(screenMatches(std::string("viewer-closed-") + c.file, before));
        });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
    }
}

TEST_F(ViewerScenario, LinesEndAtCarriageReturnsAndAnEmptyFileShowsNothing) {
    scratch.write("THREE.DOC", "one\r\ntwo\r\nthree\r\nfour without an end");
    scratch.write("EMPTY.DOC", "");
    // Lone carriage returns end lines too: "a", "b", "", "".
    scratch.write("LONE.DOC", "a\rb\r\r\rno end");
    struct Case {
        const char* file;
        int16 maxValue;
        int inkedLines;
    } cases[] = {{"THREE.DOC", 2, 3}, {"EMPTY.DOC", -1, 0}, {"LONE.DOC", 3, 2}};
    bootProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        bool closed = false;
        view(c.file, &closed);
        check([&] {
            EXPECT_EQ(viewer().viewerBar.maxValue, c.maxValue);
            savePng(std::string("viewer-lines-") + c.file);
            const int16 lh = kitFontLineSpacing();
            for (int line = 0; line < c.inkedLines; ++line) {
                const Rect row{textArea.left, static_cast<int16>(textArea.top + 1 + line * lh),
                               textArea.right, static_cast<int16>(textArea.top + (line + 1) * lh)};
                EXPECT_GT(count(row, 8), 0) << "line " << line;
            }
            // Plain colour 0 below the last line's bottom row.
            const Rect below{textArea.left,
                             static_cast<int16>(textArea.top + lh * c.inkedLines + 1),
                             textArea.right, textArea.bottom};
            EXPECT_EQ(count(below, 0),
                      (below.right - below.left + 1) * (below.bottom - below.top + 1));
        });
        headless::key(keyEscape);
        check([&] { EXPECT_FALSE(closed) << "Esc does nothing"; });
        headless::key(keyCtrlC);
        play();
        EXPECT_TRUE(closed) << "Ctrl+C closes";
    }
}

// A document saved with LF, lone CR or mixed line ends shows the lines the
// CR LF one shows, opened and after a line step and a page step.
TEST_F(ViewerScenario, LfCrAndMixedLineEndsShowTheSameLinesAsCrLf) {
    const std::string crLf = numberedLines(0, 49);
    auto endedBy = [&crLf](const std::string& end) {
        std::string text;
        for (size_t at = 0, next; (next = crLf.find("\r\n", at)) != std::string::npos;
             at = next + 2)
            text += crLf.substr(at, next - at) + end;
        return text;
    };
    std::string mixed = endedBy("\n");
    mixed.replace(mixed.find("line 01\n"), 8, "line 01\r");   // a lone CR
    mixed.replace(mixed.find("line 40\n"), 8, "line 40\r\n"); // a CR LF pair
    scratch.write("CRLF.DOC", crLf);
    scratch.write("LF.DOC", endedBy("\n"));
    scratch.write("CR.DOC", endedBy("\r"));
    scratch.write("MIXED.DOC", mixed);
    bootProgram();

    ScreenShot opened, stepped, paged; // of the CR LF document
    view("CRLF.DOC");
    check([&] {
        EXPECT_EQ(viewer().viewerBar.maxValue, 49);
        EXPECT_GT(count(Rect{104, 102, 520, 110}, 8), 20) << "the first line in black";
        opened = captureScreen();
    });
    clickIn(downArrow);
    check([&] { stepped = captureScreen(); });
    pageDown();
    check([&] { paged = captureScreen(); });
    headless::key(keyCtrlC);
    play();

    for (const std::string file : {"LF.DOC", "CR.DOC", "MIXED.DOC"}) {
        SCOPED_TRACE(file);
        const std::string name = "viewer-ends-" + file;
        view(file);
        check([&] {
            EXPECT_EQ(viewer().viewerBar.maxValue, 49);
            EXPECT_TRUE(textAreaMatches(name + "-opened", opened));
        });
        clickIn(downArrow);
        check([&] { EXPECT_TRUE(textAreaMatches(name + "-stepped", stepped)); });
        pageDown();
        check([&] { EXPECT_TRUE(textAreaMatches(name + "-paged", paged)); });
        headless::key(keyCtrlC);
        play();
    }
}

// Every way of moving through a 100-line document paints what a fresh window
// opened at that line shows.
TEST_F(ViewerScenario, PagingAndLineStepsShowTheRightLines) {
    scratch.write("HUNDRED.DOC", numberedLines(0, 99));
    const int starts[] = {0, 1, 3, 31, 32, 35, 63, 64, 67, 96, 99};
    for (int first : starts)
        scratch.write("FROM" + std::to_string(first) + ".DOC", numberedLines(first, 99));
    bootProgram();
    std::map<int, ScreenShot> fresh;
    for (int first : starts) {
        view("FROM" + std::to_string(first) + ".DOC");
        check([&fresh, first] { fresh[first] = captureScreen(); });
        headless::key(keyCtrlC);
    }
    play();

    struct Step {
        const char* what;
        std::function<void()> act;
        int16 value;
    } steps[] = {
        {"line down moves the rows up and paints the last", [] { clickIn(downArrow); }, 1},
        {"line up moves them down and paints the first", [] { clickIn(upArrow); }, 0},
        {"page down from line 0: 33 rows, a page is 32 lines", pageDown, 32},
        {"line up after a page", [] { clickIn(upArrow); }, 31},
        {"page down", pageDown, 63},
        {"line down", [] { clickIn(downArrow); }, 64},
        {"page down", pageDown, 96},
        {"page down stops at the last line", pageDown, 99},
        {"line down at the last line changes nothing", [] { clickIn(downArrow); }, 99},
        {"page up", pageUp, 67},
        {"page up", pageUp, 35},
        {"page up", pageUp, 3},
        {"page up stops at the first line", pageUp, 0},
    };
    bool closed = false;
    view("HUNDRED.DOC", &closed);
    check([] { EXPECT_EQ(viewer().viewerBar.maxValue, 99); });
    for (const Step& s : steps) {
        s.act();
        check([&s, &fresh] {
            SCOPED_TRACE(s.what);
            EXPECT_EQ(viewer().viewerBar.value, s.value);
            EXPECT_TRUE(textAreaMatches(std::string("viewer-at-") + std::to_string(s.value),
                                        fresh[s.value]));
        });
    }
    // A press on the title bar away from the close box and a letter do nothing.
    headless::click(300, 75);
    headless::key('x');
    check([&] { EXPECT_FALSE(closed); });
    clickIn(closeBox);
    play();
    EXPECT_TRUE(closed);
}

// Whatever the steps, the text area holds only what painting it afresh at the
// same line draws: the text area wiped to colour 0 as the window opens it and
// every row painted. The lines here and in the help text have descenders at
// the bottom row of their cells, which a scroll must not carry into the rows
// no line's band covers.
TEST_F(ViewerScenario, ScrollingLeavesOnlyWhatAFullRepaintDraws) {
    fs::copy(dataDirectory() / "vrnhelp.doc", scratch.path());
    std::string tails;
    for (int i = 0; i < 60; ++i)
        tails += "gjpqy, " + std::to_string(i) + " typing by quip\r\n";
    scratch.write("TAILS.DOC", tails);
    bootProgram();
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"line down", [] { clickIn(downArrow); }},
        {"line down again", [] { clickIn(downArrow); }},
        {"line up", [] { clickIn(upArrow); }},
        {"page down", pageDown},
        {"line down after a page", [] { clickIn(downArrow); }},
        {"page down to the end", pageDown},
        {"line up from the end", [] { clickIn(upArrow); }},
        {"line down to the end", [] { clickIn(downArrow); }},
        {"page up", pageUp},
    };
    for (const char* file : {"vrnhelp.doc", "TAILS.DOC"}) {
        SCOPED_TRACE(file);
        DocumentViewer* running = nullptr;
        bool closed = false;
        view(file, &closed, &running);
        for (const Step& s : steps) {
            s.act();
            check([&s, &running, file] {
                SCOPED_TRACE(s.what);
                ASSERT_NE(running, nullptr);
                const ScreenShot scrolled = captureScreen();
                KitPort saved;
                kitSavePort(&saved);
                kitBackColour(0);
                kitEraseRect(&running->textRect);
                kitRestorePort(&saved);
                viewerScroll(*running, scrollToValue);
                // The repaint is on the screen now; `scrolled` is what the step left.
                EXPECT_TRUE(textAreaMatches(std::string("viewer-repaint-") + file + "-at-" +
                                                std::to_string(running->viewerBar.value),
                                            scrolled));
            });
        }
        headless::key(keyCtrlC);
        play();
        EXPECT_TRUE(closed);
    }
}

// Each failure shows the very box runDialog shows for its message, and leaves
// no window and no text behind.
TEST_F(ViewerScenario, LoadFailuresReportInAMessageBox) {
    scratch.write("BIG.DOC", std::string(65436, 'x'));
    scratch.write("FITS.DOC", std::string(65435, 'x'));
    scratch.write("TWO1.DOC", "a\r\n");
    scratch.write("TWO2.DOC", "b\r\n");
    fs::create_directory(scratch.path() / "FOLDER.DOC");
    struct Case {
        const char* file;
        const char* message;
        bool showsPath;
    } cases[] = {
        {"MISSING.DOC", "Can't open file:", true},
        {"TWO?.DOC", "Can't open file:", true}, // more than one match
        {"BIG.DOC", "Not enough memory!", false},
        {"FOLDER.DOC", "Can't read file:", true},
    };
    bootProgram();
    const ScreenShot before = captureScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScreenShot failed, expected;
        bool loaded = true;
        char path[80];
        std::snprintf(path, sizeof path, "%s", c.file);
        check([&] { loaded = loadDocument(session().dialogs, c.file, title).has_value(); });
        check([&] { failed = captureScreen(); });
        headless::key(keyEnter);
        check([&] {
            runDialog(session().dialogs, DialogKind::kindMessage, c.message,
                      c.showsPath ? path : nullptr);
        });
        check([&] { expected = captureScreen(); });
        headless::key(keyEnter);
        play();
        EXPECT_FALSE(loaded);
        EXPECT_EQ(shownViewer(), nullptr) << "nothing kept after a failure";
        ASSERT_EQ(failed.pixels.size(), expected.pixels.size());
        EXPECT_TRUE(failed.pixels == expected.pixels) << "not the " << c.message << " box";
        EXPECT_TRUE(screenMatches(std::string("viewer-failure-") + c.file, before));
    }

    // One byte less fits; a file of one long line without an end shows nothing.
    bool closed = false;
    view("FITS.DOC", &closed);
    check([] {
        EXPECT_EQ(viewer().viewerBar.maxValue, -1);
        EXPECT_EQ(viewer().text.size(), 65435u);
    });
    headless::key(keyCtrlC);
    play();
    EXPECT_TRUE(closed);
}
