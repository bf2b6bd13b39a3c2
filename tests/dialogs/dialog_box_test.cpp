// The boxes as a person meets them: the real program on the headless backend,
// a box opened from a scripted step, keys and clicks on the virtual clock,
// and the answer, the buffer, the bell and the screen checked afterwards.
#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_box.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/save_under.h"
#include "tests/support/scenario.h"

namespace {

using enum DialogKind;

constexpr uint16 scanHome = 71, scanLeft = 75, scanRight = 77, scanEnd = 79, scanDelete = 83;

struct Key {
    uint16 key;
    uint16 scan;
};
class DialogBoxScenario : public Scenario {};

Key ch(char c) {
    return {static_cast<uint8>(c), 0};
}
Key ext(uint16 scan) {
    return {0, scan};
}

// The message box's buttons on the 640 x 480 screen.
constexpr Rect okButton{205, 280, 271, 305};
constexpr Rect cancelButton{369, 280, 435, 305};

Point centre(const Rect& r) {
    return {static_cast<int16>((r.left + r.right) / 2), static_cast<int16>((r.top + r.bottom) / 2)};
}

// Queues a box to open at the program's next poll; the program itself ends
// with Esc once the script is used up.
struct BoxRun {
    int16 result = -1; // 1 for an answer of Ok, 0 for Cancel
    char buffer[80] = "";
};

void openBox(BoxRun& run, DialogKind kind, const char* prompt, const char* text,
             bool withBuffer = true) {
    std::snprintf(run.buffer, sizeof run.buffer, "%s", text);
    headless::call([&run, kind, prompt, withBuffer] {
        run.result =
            accepted(runDialog(session().dialogs, kind, prompt, withBuffer ? run.buffer : nullptr))
                ? 1
                : 0;
    });
}

void typeKeys(const std::vector<Key>& keys) {
    for (const Key& k : keys)
        headless::key(k.key, k.scan);
}

} // namespace

TEST_F(DialogBoxScenario, InputBoxesFilterAndEditTheirText) {
    struct Case {
        const char* what;
        DialogKind kind;
        const char* start;
        std::vector<Key> keys;
        const char* text;
        int bells;
    } cases[] = {
        {"digits: a letter beeps, Backspace twice, a digit",
         kindDigits,
         "10",
         {ch('a'), {keyBackspace, 14}, {keyBackspace, 14}, ch('5')},
         "5",
         1},
        {"hexadecimal: letters become capitals, g beeps",
         kindHex,
         "",
         {ch('a'), ch('g'), ch('f'), ch('1'), ch('G')},
         "AF1",
         2},
        {"one character: tilde taken, a second dropped quietly, 200 beeps",
         kindChar,
         "",
         {{200, 0}, ch('~'), ch('x')},
         "~",
         1},
        {"signed digits: a minus and digits, a dot beeps",
         kindSignedDigits,
         "",
         {ch('-'), ch('1'), ch('.'), ch('2')},
         "-12",
         1},
        {"text: any character", kindText, "", {ch('"'), ch('/'), ch('|'), ch('a')}, "\"/|a", 0},
        {"kind 1 takes any character",
         static_cast<DialogKind>(1),
         "x",
         {ch('<'), ch('>')},
         "x<>",
         0},
        {"kind 10 takes any character", static_cast<DialogKind>(10), "", {ch('?')}, "?", 0},
        {"Backspace at the start changes nothing",
         kindText,
         "ab",
         {ext(scanHome), {keyBackspace, 14}},
         "ab",
         0},
        {"Delete at the end changes nothing", kindText, "ab", {ext(scanDelete)}, "ab", 0},
        {"Delete at the start and Backspace in the middle",
         kindText,
         "abcd",
         {ext(scanHome), ext(scanDelete), ext(scanRight), ext(scanRight), {keyBackspace, 14}},
         "bd",
         0},
        {"Left stops at the start, Right at the end, End returns",
         kindText,
         "ab",
         {ext(scanLeft), ext(scanLeft), ext(scanLeft), ch('1'), ext(scanRight), ext(scanRight),
          ext(scanRight), ch('2'), ext(scanHome), ext(scanEnd), ch('3')},
         "1ab23",
         0},
        {"an unknown extended key and a shift key change nothing",
         kindText,
         "ab",
         {ext(59), {0xE0, 82}, {0, 0}},
         "ab",
         0},
        {"Esc and Ctrl+C are ignored",
         kindDigits,
         "7",
         {{keyEscape, 1}, {keyCtrlC, 46}, ch('8')},
         "78",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        BoxRun run;
        openBox(run, c.kind, "Enter a value:", c.start);
        typeKeys(c.keys);
        headless::key(keyEnter);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(run.result, 1);
        EXPECT_STREQ(run.buffer, c.text);
        EXPECT_EQ(bellsRung(), c.bells);
    }
}

TEST_F(DialogBoxScenario, FileNameFieldRefusesPathAndRedirectionCharacters) {
    char name[80] = "";
    DialogEnd ended = DialogEnd::cancelButton;
    headless::call([&] {
        // The name field of the file selector, in the message box's field.
        openDialogBox(session().dialogs, kindText, &session().dialogs.messageLayout);
        ended = editField(kindFileSelector, &session().dialogs.messageLayout, name).end;
        closeDialogBox(session().dialogs, kindText, &session().dialogs.messageLayout);
    });
    headless::text("a/b<c>d|e:\\*.*");
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(ended, DialogEnd::enterKey);
    EXPECT_STREQ(name, "abcde:\\*.*");
    EXPECT_EQ(bellsRung(), 4);
}

TEST_F(DialogBoxScenario, AFullFieldDropsCharactersWithoutABeep) {
    BoxRun run;
    openBox(run, kindText, "Enter a value:", "");
    std::string typed(80, 'k');
    headless::text(typed.c_str());
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(std::strlen(run.buffer), 78u);
    EXPECT_EQ(bellsRung(), 0);
}

TEST_F(DialogBoxScenario, ButtonsAnswerAndQuitKeysAndReleasesDoNot) {
    struct Case {
        const char* what;
        DialogKind kind;
        bool withBuffer;
        bool pressCancel; // else Ok
        int16 result;
    } cases[] = {
        {"Cancel after editing", kindDigits, true, true, 0},
        {"Ok after editing", kindDigits, true, false, 1},
        {"confirmation without a buffer, Cancel", kindConfirm, false, true, 0},
        {"confirmation with a buffer, Ok", kindConfirm, true, false, 1},
        {"message, Ok", kindMessage, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        BoxRun run;
        openBox(run, c.kind, "Answer:", "42", c.withBuffer);
        headless::call([] {}); // the box is open from here on
        if (c.kind == kindDigits) headless::text("9");
        headless::key(keyEscape, 1);
        headless::key(keyCtrlC, 46);
        Point p = centre(c.pressCancel ? cancelButton : okButton);
        headless::move(p.x, p.y);
        headless::release(); // a stray release is ignored
        headless::press();
        headless::release();
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(run.result, c.result);
        if (c.kind == kindDigits) {
            EXPECT_STREQ(run.buffer, "429") << "the edited text stays";
        }
    }
}

TEST_F(DialogBoxScenario, MessageBoxHasNoCancelAndIgnoresAPressWhereItWouldBe) {
    BoxRun run;
    openBox(run, kindMessage, "TEST3.PRG written (DEMO).", "", false);
    const Rect cancel = cancelButton, ok = okButton;
    headless::call([&] {
        savePng("message-box");
        // While the box is open: the fill where Cancel would be, a button at Ok.
        EXPECT_EQ(pixelAt(centre(cancel).x, centre(cancel).y), screenLook.colours.fillColour);
        EXPECT_EQ(pixelAt(ok.left + 5, ok.top + 5), 7);
    });
    headless::click(centre(cancel).x, centre(cancel).y);
    headless::call([&] { EXPECT_EQ(run.result, -1) << "still open"; });
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(run.result, 1);
}

TEST_F(DialogBoxScenario, LookOfAnInputBox) {
    BoxRun run;
    openBox(run, kindDigits, "Page setup: Landscape=1, Portrait=2:", "1");
    headless::wait(8);
    headless::call([] { savePng("input-box"); });
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(DialogBoxScenario, ClosingPutsTheScreenBackUnlessItWasTooLargeToSave) {
    // The saved area (172, 154, 474, 333) takes 12 + 4 * 38 * 179 = 27 220 bytes.
    struct Case {
        const char* what;
        int32 bufferSize; // 0: as allocated at start-up
        bool restored;
    } cases[] = {{"the start-up buffer", 0, true},
                 {"a buffer just large enough", 27220, true},
                 {"a buffer one byte short", 27219, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        ScreenShot before;
        BoxRun run;
        headless::call([&] {
            before = captureScreen();
            const int32 keptSize = session().dialogs.saveUnder.size;
            if (c.bufferSize) session().dialogs.saveUnder.size = c.bufferSize;
            run.result = accepted(runDialog(session().dialogs, kindConfirm,
                                            "Ok to leave ZERERIR demo?", nullptr))
                             ? 1
                             : 0;
            if (c.restored) {
                EXPECT_TRUE(screenMatches("box-restored", before));
            } else {
                EXPECT_EQ(pixelAt(320, 240), screenLook.colours.fillColour) << "the box stays";
            }
            session().dialogs.saveUnder.size = keptSize;
        });
        headless::key(keyEnter);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(run.result, 1);
    }
}

TEST_F(DialogBoxScenario, FrameOnlyBoxStaysUntilItsCallerClosesIt) {
    ScreenShot before;
    headless::call([&] {
        before = captureScreen();
        EXPECT_EQ(runDialog(session().dialogs, kindFrameOnly, "TASSENBY - MERROW", nullptr),
                  DialogEnd::leftOpen);
        EXPECT_EQ(pixelAt(320, 240), screenLook.colours.fillColour);
        EXPECT_EQ(pixelAt(210, 285), screenLook.colours.fillColour) << "no buttons";
        closeDialogBox(session().dialogs, kindFrameOnly, &session().dialogs.messageLayout);
        EXPECT_TRUE(screenMatches("frame-only-restored", before));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(DialogBoxScenario, EnterShowsOkPressedForFiveTicks) {
    uint32 enterAt = 0, closedAt = 0;
    BoxRun run;
    openBox(run, kindMessage, "TEST3.PRG written (DEMO).", "", false);
    headless::call([&] { enterAt = dosTicks(); });
    headless::key(keyEnter);
    headless::call([&] { closedAt = dosTicks(); });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(run.result, 1);
    // Between five and six tick periods, as the tick delay promises.
    EXPECT_GE(closedAt - enterAt, 5u);
    EXPECT_LE(closedAt - enterAt, 7u);
}

TEST_F(DialogBoxScenario, AClickOnOkShowsItPressedUntilTheButtonIsReleased) {
    BoxRun run;
    openBox(run, kindMessage, "Pressed", "", false);
    Point p = centre(okButton);
    headless::move(p.x, p.y);
    headless::press();
    headless::call([&] {
        // Pressed: the outer ring's lit top edge is dark now.
        EXPECT_EQ(pixelAt(p.x, okButton.top + 1), 8);
        EXPECT_EQ(run.result, -1);
    });
    headless::release();
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(run.result, 1);
}

namespace {

// The field's pixels after typing text, and after Home as well.
struct FieldLook {
    ScreenShot typed, afterHome;
};

FieldLook lookOfField(const std::string& text) {
    headless::reset();
    FieldLook look;
    BoxRun run;
    openBox(run, kindText, "Enter Text:", "");
    headless::text(text.c_str());
    headless::call([&] { look.typed = captureScreen(); });
    headless::key(0, scanHome);
    headless::call([&] { look.afterHome = captureScreen(); });
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(run.buffer, text);
    return look;
}

bool sameIn(const ScreenShot& a, const ScreenShot& b, const Rect& r) {
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

} // namespace

TEST_F(DialogBoxScenario, ATextLongerThanTheFieldScrollsAndHomeShowsItsStart) {
    const Rect field{190, 220, 450, 246}; // inside the field's frame
    // About thirty characters fit: of forty, the first has scrolled out of
    // view and the last is in view; Home brings the first back.
    const std::string middle(38, 'x');
    FieldLook a = lookOfField("A" + middle + "x");
    FieldLook w = lookOfField("W" + middle + "x");
    FieldLook last = lookOfField("A" + middle + "W");
    EXPECT_TRUE(sameIn(a.typed, w.typed, field)) << "the start is out of view";
    EXPECT_FALSE(sameIn(a.typed, last.typed, field)) << "the end is in view";
    EXPECT_FALSE(sameIn(a.afterHome, w.afterHome, field)) << "Home shows the start";
}

TEST_F(DialogBoxScenario, TheCaretBlinksEverySixTicksHiddenFirst) {
    // The I-beam of an empty field stands one character width in.
    const int caretX = 198;
    std::string seen;
    BoxRun run;
    openBox(run, kindText, "Enter Text:", "");
    for (int i = 0; i < 8; ++i) {
        headless::call([&] {
            int lit = 0;
            for (int y = 222; y <= 244; ++y)
                lit += pixelAt(caretX, y) == screenLook.colours.textColour;
            seen += lit == 23 ? 'I' : (lit == 0 ? '.' : '?');
        });
        headless::wait(3);
    }
    headless::key(keyEnter);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(seen, "..II..II");
}

namespace {

// The first and last columns and rows of a colour inside r (both edges included).
struct Extent {
    int left = 9999, top = 9999, right = -1, bottom = -1;
};
Extent extentOf(const ScreenShot& s, const Rect& r, uint8 colour) {
    Extent e;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (s.at(x, y) == colour) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

} // namespace

// The message box's numbers on the 640 x 480 bitmap: the box and its bevel, the
// field's frame, the two buttons with their open corners, and the prompt and
// the second line centred in their rectangles.
TEST_F(DialogBoxScenario, BoxesStandWhereTheLayoutPutsThem) {
    for (DialogKind kind : {kindConfirm, kindDigits}) {
        SCOPED_TRACE(static_cast<int>(kind));
        headless::reset();
        ScreenShot before, shown;
        BoxRun run;
        headless::call([&] { before = captureScreen(); });
        openBox(run, kind, "Ok to leave ZERERIR demo?", "test3.prg");
        headless::wait(1);
        headless::call([&] { shown = captureScreen(); });
        headless::key(keyEnter);
        EXPECT_EQ(runProgram(), 0);

        struct Pixel {
            int x, y;
            int colour; // -1: as before the box opened
            const char* what;
        } pixels[] = {
            {172, 154, screenLook.colours.lightEdge, "box top left"},
            {468, 200, screenLook.colours.darkEdge, "box right edge"},
            {300, 326, screenLook.colours.darkEdge, "box bottom edge"},
            {173, 300, screenLook.colours.fillColour, "box inside its left edge"},
            {171, 200, -1, "left of the box"},
            {469, 200, -1, "the margin saved with the box is not drawn on"},
            {300, 327, -1, "below the box"},
            {205, 280, 7, "Ok's top-left corner is face"},
            {206, 280, 8, "Ok's outline"},
            {205, 281, 8, "Ok's outline, left"},
            {271, 305, screenLook.colours.fillColour, "Ok's bottom-right corner is left out"},
            {271, 290, 8, "Ok's outline, right"},
            {369, 280, 7, "Cancel's top-left corner is face"},
            {435, 290, 8, "Cancel's outline, right"},
            {436, 290, screenLook.colours.fillColour, "right of Cancel"},
        };
        for (const Pixel& p : pixels) {
            SCOPED_TRACE(p.what);
            const int want = p.colour < 0 ? before.at(p.x, p.y) : p.colour;
            EXPECT_EQ(shown.at(p.x, p.y), want) << "at " << p.x << ", " << p.y;
        }
        EXPECT_EQ(shown.at(206, 281), 15) << "Ok's lit ring";

        // The prompt is centred on ((188 + 452 + 1) / 2, (172 + 190 + 1) / 2) = (320, 181);
        // the ink of a proportional text can end a pixel short of its advance.
        const Extent prompt = extentOf(shown, {173, 155, 467, 210}, screenLook.colours.textColour);
        EXPECT_NEAR((prompt.left + prompt.right) / 2.0, 320, 1.5);
        EXPECT_NEAR((prompt.top + prompt.bottom) / 2.0, 181, 1.5);

        if (kind == kindConfirm) {
            // The buffer's text, centred in the field, which is neither erased nor framed.
            const Extent second =
                extentOf(shown, {189, 220, 451, 246}, screenLook.colours.textColour);
            EXPECT_NEAR((second.left + second.right) / 2.0, 320, 1.5);
            EXPECT_NEAR((second.top + second.bottom) / 2.0, 233, 1.5);
            EXPECT_EQ(shown.at(188, 219), screenLook.colours.fillColour);
        } else {
            // The field: frame in colour 8 through all four edges, erased to 0 inside,
            // the text starting one character cell in from the inner edge.
            for (Point p : {Point{188, 219}, Point{452, 219}, Point{188, 247}, Point{452, 247},
                            Point{320, 219}, Point{188, 233}})
                EXPECT_EQ(shown.at(p.x, p.y), 8) << p.x << ", " << p.y;
            EXPECT_EQ(shown.at(189, 220), 0);
            EXPECT_EQ(shown.at(451, 246), 0);
            const Extent text =
                extentOf(shown, {189, 220, 451, 246}, screenLook.colours.textColour);
            EXPECT_EQ(text.left, 198) << "the t of test3.prg is inked from its first column";
        }
    }
}

// A box is answered by Ok and Cancel whatever mask the command before it left
// (a drawing leaves releases out, so Ok's press never found its release), and
// the caller has its own mask back afterwards.
TEST_F(DialogBoxScenario, ButtonsAnswerWhateverTheMaskAndTheCallersMaskComesBack) {
    struct Case {
        const char* what;
        uint16 mask;
        DialogKind kind;
        bool pressCancel;
        int16 result;
    } cases[] = {
        {"message after a drawing, Ok", evMousePress | evKeyPress, kindMessage, false, 1},
        {"confirmation after a drawing, Cancel", evMousePress | evKeyPress, kindConfirm, true, 0},
        {"input box after a drawing, Ok", evMousePress | evKeyPress, kindDigits, false, 1},
        {"confirmation with keys alone, Ok", evKeyPress, kindConfirm, false, 1},
        {"message with the start mask, Ok", 14, kindMessage, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        BoxRun run;
        uint16 after = 0;
        headless::call([&] { kitEventMask(c.mask); });
        openBox(run, c.kind, "Answer:", "42");
        const Point p = centre(c.pressCancel ? cancelButton : okButton);
        headless::click(p.x, p.y);
        headless::call([&] { after = kitGetEventMask(); });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(after, c.mask);
    }
}

// Esc and Ctrl+C end only a box opened to end the run with them (the main
// loop's), as they end the main loop; the host's quit request (a signal) ends
// any message or confirmation box, with no answer of yes.
TEST_F(DialogBoxScenario, QuitKeysEndTheMainLoopsBoxesAndAQuitRequestEndsAny) {
    struct Case {
        const char* what;
        DialogKind kind;
        QuitKeys quitKeys;
        std::function<void()> quit;
        DialogEnd end;
    } cases[] = {
        {"Esc in a command's box", kindMessage, QuitKeys::ignored,
         [] { headless::key(keyEscape, 1); }, DialogEnd::enterKey},
        {"Esc (or a closed window) in the main loop's box", kindMessage, QuitKeys::endTheRun,
         [] { headless::key(keyEscape, 1); }, DialogEnd::quitKey},
        {"Ctrl+C in the main loop's box", kindMessage, QuitKeys::endTheRun,
         [] { headless::key(keyCtrlC, 46); }, DialogEnd::quitKey},
        {"a termination signal in a command's confirmation", kindConfirm, QuitKeys::ignored,
         [] { headless::call([] { std::raise(SIGTERM); }); }, DialogEnd::quitKey},
        {"a hang-up in the main loop's box", kindMessage, QuitKeys::endTheRun,
         [] { headless::call([] { std::raise(SIGHUP); }); }, DialogEnd::quitKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        DialogEnd end = DialogEnd::leftOpen;
        ScreenShot before;
        bool restored = false;
        headless::call([&] {
            before = captureScreen();
            char line[] = "form.rvf";
            end = runDialog(session().dialogs, c.kind, "Can't write file:", line, c.quitKeys);
            restored = screenMatches("quit-key-box-closed", before);
        });
        c.quit();
        if (c.end == DialogEnd::enterKey) headless::key(keyEnter); // still open: the answer
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(end, c.end);
        EXPECT_TRUE(restored);
        EXPECT_EQ(accepted(end), c.end != DialogEnd::quitKey);
    }
}

// A prompt or a second line wider than its place is wrapped into the lines
// the place holds, the last cut with "..." when even those are too few:
// nothing is drawn outside the box while it is open, and closing it gives back
// every pixel of the screen.
TEST_F(DialogBoxScenario, ALineWiderThanItsPlaceStaysInsideTheBox) {
    const std::string refusal = "broken.rvf:6:1: syntax error while parsing object key - "
                                "unexpected end of input; expected string literal";
    const std::string path = "/home/someone/documents/invoices-of-the-year-two-thousand-and-"
                             "twenty-six/second-quarter/final-version/invoice-final.rvf";
    struct Case {
        const char* what;
        std::string prompt;
        std::string line;
        int lines; // the lines of the field (9 rows apart)
    } cases[] = {
        {"a reader's refusal", "Can't open project:", refusal, 3},
        {"a path without blanks", "Can't write file:", path, 3},
        {"more than the field holds", "Can't write file:", std::string(400, 'm'), 3},
        {"a long prompt", refusal, "form.rvf", 1},
    };
    const Rect box = {172, 154, 468, 326};
    const Rect saved = {172, 154, 474, 333}; // the box and the margin saved with it
    const Rect field = {188, 219, 452, 247};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        ScreenShot before, shown;
        headless::call([&] {
            before = captureScreen();
            std::string line = c.line;
            runDialog(session().dialogs, kindMessage, c.prompt.c_str(), line.data());
            EXPECT_TRUE(screenMatches("long-line-box-closed", before));
        });
        headless::call([&] {
            shown = captureScreen();
            savePng(std::string("long-line-box-") + std::to_string(&c - cases));
        });
        headless::key(keyEnter);
        EXPECT_EQ(runProgram(), 0);

        int outside = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const bool inSaved =
                    x >= saved.left && x <= saved.right && y >= saved.top && y <= saved.bottom;
                if (!inSaved && shown.at(x, y) != before.at(x, y)) ++outside;
            }
        EXPECT_EQ(outside, 0) << "pixels drawn outside the box";
        const Extent ink = extentOf(shown, {box.left, box.top, box.right, box.bottom},
                                    screenLook.colours.textColour);
        EXPECT_GE(ink.left, field.left);
        EXPECT_LE(ink.right, field.right);
        const Extent lines = extentOf(shown, field, screenLook.colours.textColour);
        EXPECT_GT(lines.bottom - lines.top + 1, 9 * (c.lines - 1)) << "the rows the text takes";
        EXPECT_LE(lines.bottom - lines.top + 1, 9 * c.lines);
    }
}
