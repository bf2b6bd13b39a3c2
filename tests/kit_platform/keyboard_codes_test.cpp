// Host keys to PC key and scan codes, and typed text to code page 437.
#include <gtest/gtest.h>

#include "kit/backend.h"

namespace {

// One row of the table: a host key and the three results expected for it. The name is used only to
// identify the row in a failure message.
struct KeyCase {
    const char* name;
    HostKey host;
    KeyRoute route;
    // Zero where no character code is expected, as with Alt+X, F1 and the Text rows; the scan code
    // then tells the keys apart.
    uint16 key;
    // Follows the key's position, not its symbol: usage 20 with symbol 'a' and Ctrl expects key 1
    // but scan 16.
    uint16 scan;
};

// Usages are USB HID keyboard numbers, which name a position on the keyboard; the symbol is what
// the layout puts there, 0 when the row gives none.
HostKey usage(uint16 u, uint32 symbol = 0) {
    HostKey k;
    k.usage = u;
    k.symbol = symbol;
    return k;
}
// Works on its own copy, so it can wrap a temporary from usage(); nest calls to set two flags.
HostKey with(HostKey k, bool HostKey::*flag) {
    k.*flag = true;
    return k;
}

TEST(KeyboardCodes, HostKeysBecomePcCodes) {
    const KeyCase cases[] = {
        {"Enter", usage(40), KeyRoute::Key, 13, 28},
        {"keypad Enter", usage(88), KeyRoute::Key, 13, 28},
        {"Esc", usage(41), KeyRoute::Key, 27, 1},
        {"Backspace", usage(42), KeyRoute::Key, 8, 14},
        {"Tab", usage(43), KeyRoute::Key, 9, 15},
        {"Shift+Tab", with(usage(43), &HostKey::shift), KeyRoute::Key, 0, 15},
        {"Ctrl+C", with(usage(6, 'c'), &HostKey::ctrl), KeyRoute::Key, 3, 46},
        {"Ctrl+A on a layout with A at Q", with(usage(20, 'a'), &HostKey::ctrl), KeyRoute::Key, 1,
         16},
        {"Ctrl+digit types nothing", with(usage(30, '1'), &HostKey::ctrl), KeyRoute::Ignore, 0, 0},
        {"Alt+X", with(usage(27, 'x'), &HostKey::alt), KeyRoute::Key, 0, 45},
        {"Alt+1", with(usage(30, '1'), &HostKey::alt), KeyRoute::Key, 0, 120},
        {"letter", usage(4, 'a'), KeyRoute::Text, 0, 30},
        {"AltGr+Q types", with(usage(20, 'q'), &HostKey::altGr), KeyRoute::Text, 0, 16},
        {"Home", usage(74), KeyRoute::Key, 0xE0, 71},
        {"Up", usage(82), KeyRoute::Key, 0xE0, 72},
        {"Page Up", usage(75), KeyRoute::Key, 0xE0, 73},
        {"Left", usage(80), KeyRoute::Key, 0xE0, 75},
        {"Right", usage(79), KeyRoute::Key, 0xE0, 77},
        {"End", usage(77), KeyRoute::Key, 0xE0, 79},
        {"Down", usage(81), KeyRoute::Key, 0xE0, 80},
        {"Page Down", usage(78), KeyRoute::Key, 0xE0, 81},
        {"Insert", usage(73), KeyRoute::Key, 0xE0, 82},
        {"Delete", usage(76), KeyRoute::Key, 0xE0, 83},
        {"keypad 8 without Num Lock", usage(96), KeyRoute::Key, 0, 72},
        {"keypad 8 with Num Lock", with(usage(96), &HostKey::numLock), KeyRoute::Text, 0, 72},
        {"keypad period", usage(99), KeyRoute::Key, 0, 83},
        {"F1", usage(58), KeyRoute::Key, 0, 59},
        {"F10", usage(67), KeyRoute::Key, 0, 68},
        {"Shift+F1", with(usage(58), &HostKey::shift), KeyRoute::Key, 0, 84},
        {"F12", usage(69), KeyRoute::Key, 0, 134},
        {"left Shift", usage(225), KeyRoute::Shift, 0, 0},
        {"right Alt", usage(230), KeyRoute::Shift, 0, 0},
        {"Caps Lock", usage(57), KeyRoute::Shift, 0, 0},
        {"the key left of Z", usage(100), KeyRoute::Text, 0, 86},
        {"Windows key", usage(227), KeyRoute::Ignore, 0, 0},
    };
    // EXPECT rather than ASSERT, so one wrong field hides neither the others nor the later rows.
    for (const KeyCase& c : cases) {
        const KeyCode got = kitTranslateKey(c.host);
        EXPECT_EQ(got.route, c.route) << c.name;
        EXPECT_EQ(got.key, c.key) << c.name;
        EXPECT_EQ(got.scan, c.scan) << c.name;
    }
}

TEST(KeyboardCodes, TextBeyondAsciiUsesCodePage437) {
    struct Case {
        uint32 unicode;
        // Wider than a byte so that -1, for no equivalent, stays distinct from the valid code
        // 0xFF.
        int16 cp437;
    };
    // An accented letter missing from the code page, such as 0x00C0, must give -1, not its plain
    // letter.
    const Case cases[] = {{'A', 'A'},     {0x00E9, 0x82}, {0x00FC, 0x81}, {0x00C7, 0x80},
                          {0x00DF, 0xE1}, {0x00B0, 0xF8}, {0x00A0, 0xFF}, {0x20AC, -1},
                          {0x00C0, -1},   {0x7F, -1}};
    // A failure prints the code point in decimal: 0x20AC appears as 8364.
    for (const Case& c : cases)
        EXPECT_EQ(kitCp437FromUnicode(c.unicode), c.cp437) << c.unicode;
}

} // namespace
