// The text tool and the Enter Text box as a person uses them: a press on the
// page opens the box, typed keys appear in its field (scrolling behind "<"
// when the line outgrows it), Enter places the text where the page was
// pressed, Esc creates nothing, and the screen under the box comes back.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/text_entry.h"
#include "kit/raster_fonts.h"
#include "tests/editor/editor_scenario.h"
#include "tests/menus/menu_script.h"
#include "tests/shell/shell_fixture.h"

namespace {

using TextEntry = EditorScenario;

// The screen under the box at (200, 300), shadow included.
const Rect underTheBox = {200, 300, 509, 389};

// The field's character cells read back as code page bytes, by matching each
// 8 x 8 cell against the built-in font's glyphs in colour 8 on colour 3. A
// blank cell reads as a space, a cell that matches no glyph as '?'.
std::string fieldText() {
    const KitFont& f = kitBuiltinFont;
    constexpr int firstCell = 214, cells = 34, middle = 359;
    const int top = middle - f.baseline / 2;
    std::string shown;
    for (int k = 0; k < cells; ++k) {
        const int left = firstCell + 8 * k;
        auto inked = [&](int col, int row) { return pixelAt(left + col, top + row) == 8; };
        bool blank = true;
        for (int row = 0; row < f.cellHeight; ++row)
            for (int col = 0; col < 8; ++col)
                blank = blank && pixelAt(left + col, top + row) == 3;
        char found = blank ? ' ' : '?';
        for (int g = 0; g < f.charCount && !blank && found == '?'; ++g) {
            bool same = true;
            for (int row = 0; row < f.cellHeight && same; ++row)
                for (int col = 0; col < 8 && same; ++col) {
                    const int bit = f.offsets[g] + col;
                    const bool ink =
                        (f.strip[row * f.stripRowBytes + bit / 8] >> (7 - bit % 8)) & 1;
                    same = ink == inked(col, row);
                }
            if (same) found = static_cast<char>(f.firstChar + g);
        }
        shown += found;
    }
    return shown;
}

// What the field should show, padded with blank cells.
std::string cells(const std::string& shown) {
    return shown + std::string(34 - shown.size(), ' ');
}

const float inchX = 8.5f / 564, inchY = 11.0f / 410; // whole portrait page

TEST_F(TextEntry, ATypedWordIsPlacedWhereThePageWasPressed) {
    clickTool(Tool::text);
    ScreenShot before;
    headless::call([&] { before = captureScreen(); });
    pressAt(50, 50);
    headless::call([&] {
        EXPECT_EQ(pixelAt(205, 340), 13);                  // the box
        EXPECT_EQ(pixelAt(200, 340), 8);                   // outer outline
        EXPECT_EQ(pixelAt(201, 340), 13);                  // between the two
        EXPECT_EQ(pixelAt(202, 340), 8);                   // inner outline
        EXPECT_EQ(pixelAt(505, 350), 8);                   // shadow at the right
        EXPECT_EQ(pixelAt(300, 385), 8);                   // and below
        EXPECT_EQ(pixelAt(205, 385), before.at(205, 385)); // not under the corner
        EXPECT_EQ(pixelAt(300, 349), 15);                  // field bevel
        EXPECT_EQ(pixelAt(300, 367), 0);
        EXPECT_EQ(fieldText(), cells("_"));
        // The title is centred on the box by its drawn width.
        int first = 640, last = -1;
        for (int y = 303; y < 345; ++y)
            for (int x = 203; x < 498; ++x)
                if (pixelAt(x, y) == 8) first = std::min(first, x), last = std::max(last, x);
        ASSERT_LT(first, last);
        EXPECT_NEAR(first - 200, 500 - last, 3);
        EXPECT_STREQ(editor().statusLine.status, "Drawing...");
    });
    headless::text("Hello");
    headless::call([&] { EXPECT_EQ(fieldText(), cells("Hello_")); });
    headless::key(keyEnter);
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        const FormObject& o = form().objects.front();
        EXPECT_EQ(objectCount(), 1);
        EXPECT_EQ(o.kind, ObjectKind::text);
        EXPECT_EQ(o.text, "Hello");
        EXPECT_EQ(o.charsPerInch, 3.0f);
        EXPECT_EQ(o.pointSize, 20.0f);
        EXPECT_FLOAT_EQ(o.left, 50 * inchX);
        EXPECT_FLOAT_EQ(o.top, 50 * inchY);
        EXPECT_FLOAT_EQ(o.right, 50 * inchX + 5 / 3.0f);
        EXPECT_FLOAT_EQ(o.bottom, 50 * inchY + 20 * 0.01384f);
        EXPECT_EQ(form().selected, 0);
        EXPECT_STREQ(editor().statusLine.status, "Ready...");
        const Rect p = pixelsOf(o);
        EXPECT_EQ(pixelAt(sx(static_cast<int16>((p.left + p.right) / 2)), sy(p.top)),
                  8); // the text's frame
        EXPECT_TRUE(screenMatches("text-box-closed", before, underTheBox));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(TextEntry, EscCreatesNothingAndEnterOnAnEmptyLineAnEmptyText) {
    for (const uint16 key : {keyEscape, keyEnter}) {
        SCOPED_TRACE(key);
        headless::reset();
        clickTool(Tool::text);
        ScreenShot before;
        headless::call([&] { before = captureScreen(); });
        pressAt(100, 100);
        headless::key(key);
        headless::call([&] {
            if (key == keyEscape) {
                EXPECT_TRUE(form().empty());
            } else {
                ASSERT_FALSE(form().empty());
                const FormObject& o = form().objects.front();
                EXPECT_EQ(o.kind, ObjectKind::text);
                EXPECT_EQ(o.text, "");
                EXPECT_EQ(o.left, o.right);
            }
            EXPECT_STREQ(editor().statusLine.status, "Ready...");
            EXPECT_TRUE(screenMatches("text-box-closed", before, underTheBox));
        });
        EXPECT_EQ(runProgram(), 0);
    }
}

TEST_F(TextEntry, ALongLineScrollsBehindTheMarkerAndBackspacesUnscroll) {
    const std::string typed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"; // 40
    clickTool(Tool::text);
    pressAt(100, 100);
    headless::text(typed.substr(0, 33).c_str());
    headless::call([&] { EXPECT_EQ(fieldText(), cells(typed.substr(0, 33) + "_")); });
    headless::text(typed.substr(33).c_str());
    // Seven steps scrolled: "<", then the text without its first eight
    // characters, the caret in the last cell.
    headless::call([&] { EXPECT_EQ(fieldText(), cells("<" + typed.substr(8) + "_")); });
    for (int k = 1; k <= 6; ++k) {
        headless::key(keyBackspace);
        headless::call(
            [&, k] { EXPECT_EQ(fieldText(), cells("<" + typed.substr(8 - k, 32) + "_")) << k; });
    }
    headless::key(keyBackspace);
    headless::call([&] { EXPECT_EQ(fieldText(), cells(typed.substr(0, 33) + "_")); });
    headless::key(keyBackspace);
    headless::call([&] { EXPECT_EQ(fieldText(), cells(typed.substr(0, 32) + "_")); });
    headless::key(keyEnter);
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        EXPECT_EQ(form().objects.back().text, typed.substr(0, 32));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(TextEntry, TheLineHoldsAtMost199Characters) {
    std::string typed;
    for (int i = 0; i < 199; ++i)
        typed += static_cast<char>('a' + i % 26);
    int bells = 0;
    clickTool(Tool::text);
    pressAt(100, 100);
    headless::text(typed.c_str());
    headless::call([&] { bells = bellsRung(); });
    headless::text("XYZ");
    headless::call([&] {
        EXPECT_EQ(bellsRung(), bells + 3);
        EXPECT_EQ(fieldText(), cells("<" + typed.substr(199 - 32) + "_"));
    });
    headless::key(keyBackspace);
    headless::text("!");
    headless::key(keyEnter);
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        EXPECT_EQ(form().objects.back().text, typed.substr(0, 198) + "!");
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(TextEntry, OnlyCharactersOfTheFontAreStored) {
    int bells = 0;
    clickTool(Tool::text);
    pressAt(100, 100);
    headless::call([&] { bells = bellsRung(); });
    headless::text("ab");
    headless::key(0, 59);    // F1: 0 then 59, which is also ';'
    headless::key(0xE0, 72); // cursor up: 0 then 72, also 'H'
    headless::key(1);        // Ctrl+A
    headless::key(9);        // Tab
    headless::hostText("ñ"); // code page byte 0xA4
    headless::hostText("α"); // 0xE0, a character here and not a key prefix
    headless::hostText("é"); // 0x82
    headless::hostText("€"); // not in the font at all: refused with the bell
    headless::text("c");
    headless::call([&] {
        EXPECT_EQ(fieldText(), cells("ab\xA4\xE0\x82"
                                     "c_"));
    });
    headless::key(keyEnter);
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        EXPECT_EQ(form().objects.back().text, "ab\xA4\xE0\x82"
                                              "c");
        EXPECT_EQ(bellsRung(), bells + 1);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(TextEntry, WithoutMemoryForTheScreenUnderItTheBoxStaysShut) {
    int bells = 0;
    ScreenShot before;
    clickTool(Tool::text);
    headless::call([&] {
        // Installed in the running session's editor, after its start; the
        // next run's session has the editor's own allocator again.
        editor().textBoxAllocate = [](std::size_t) -> void* { return nullptr; };
        bells = bellsRung();
        before = captureScreen();
    });
    pressAt(100, 100);
    headless::call([&] {
        EXPECT_TRUE(form().empty());
        EXPECT_EQ(bellsRung(), bells + 1);
        EXPECT_STREQ(editor().statusLine.status, "Ready...");
        EXPECT_TRUE(screenMatches("text-box-no-memory", before, underTheBox));
    });
    clickTool(Tool::box); // the program goes on: a box can still be drawn
    pressAt(100, 100);
    pressAt(150, 150);
    headless::call([&] { EXPECT_FALSE(form().empty()); });
    EXPECT_EQ(runProgram(), 0);
}

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST_F(TextEntry, MakePrgWritesTheTextsAsTyped) {
    ScratchDirectory scratch;
    menuscript::layout(); // learnt before the script starts: it boots once
    const struct {
        int16 y;
        const char* typed;
        const char* block; // after the empty line that starts every block
    } texts[] = {
        {50, "Total: $12.50 (net)!",
         "// Text\r\nhpIAtSay(1.34, 0.75, \"Total: $12.50 (net)!\")\r\n"},
        {100, "Ship to:", "// Text\r\nhpIAtSay(2.68, 0.75, \"Ship to:\")\r\n"},
    };
    clickTool(Tool::text);
    for (const auto& t : texts) {
        pressAt(50, t.y);
        headless::text(t.typed);
        headless::key(keyEnter);
    }
    menuscript::choose("file.makePrg");
    headless::key(keyEnter); // the message box
    EXPECT_EQ(runProgram(), 0);
    const std::string program = fileBytes(scratch.path() / "test3.prg");
    const std::string both = std::string("\r\n") + texts[0].block + "\r\n" + texts[1].block;
    EXPECT_NE(program.find(both), std::string::npos) << program;
}

// The everyday letters at code page 0x80 to 0x84, typed through the host's
// text input: shown in the field as themselves, drawn on the page as more
// than their base letters, and written to test3.prg as their bytes.
TEST_F(TextEntry, CedillaDiaeresisAcuteAndCircumflexLettersAreTyped) {
    ScratchDirectory scratch;
    menuscript::layout(); // learnt before the script starts: it boots once
    const std::string typed = "\x80\x81\x82\x83\x84";
    int bells = 0;
    clickTool(Tool::text);
    pressAt(50, 50);
    headless::call([&] { bells = bellsRung(); });
    headless::hostText("Ç");
    headless::hostText("ü");
    headless::hostText("é");
    headless::hostText("â");
    headless::hostText("ä");
    headless::call([&] {
        EXPECT_EQ(fieldText(), cells(typed + "_"));
        EXPECT_EQ(bellsRung(), bells) << "none refused";
    });
    headless::key(keyEnter);
    ScreenShot accented;
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        EXPECT_EQ(form().objects.back().text, typed);
        accented = captureScreen();
    });
    menuscript::choose("file.makePrg");
    headless::key(keyEnter); // the message box
    EXPECT_EQ(runProgram(), 0);
    const std::string program = fileBytes(scratch.path() / "test3.prg");
    EXPECT_NE(program.find("hpIAtSay(1.34, 0.75, \"" + typed + "\")\r\n"), std::string::npos)
        << program;

    // Drawn on the page: every pixel of "Cueaa" and more.
    headless::reset();
    clickTool(Tool::text);
    pressAt(50, 50);
    headless::text("Cueaa");
    headless::key(keyEnter);
    ScreenShot plain;
    headless::call([&] { plain = captureScreen(); });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    int extra = 0, missing = 0;
    for (int y = 40; y < 450; ++y) // the page window
        for (int x = 70; x < 634; ++x) {
            const bool a = accented.at(x, y) == 8, p = plain.at(x, y) == 8;
            missing += p && !a;
            extra += a && !p;
        }
    EXPECT_EQ(missing, 0);
    EXPECT_GT(extra, 5) << "accents and cedilla";
}

} // namespace
