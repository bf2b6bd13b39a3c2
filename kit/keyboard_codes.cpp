// What the PC keyboard delivers for a host key: character codes and scan codes
// as the BIOS reports them, the keys without a character (0, or 0xE0 for the
// separate cursor block), shift-type keys, and code page 437 for typed text
// beyond ASCII. Kept apart from any window system so it can be tested alone.
#include <array>

#include "kit/backend.h"
#include "kit/code_page_437.h"

namespace {

// USB HID usage ids of the keys named below.
enum : uint16 {
    usageA = 4,
    usageZ = 29,
    usage1 = 30,
    usage0 = 39,
    usageReturn = 40,
    usageEscape = 41,
    usageBackspace = 42,
    usageTab = 43,
    usageSpace = 44,
    usageSlash = 56,
    usageCapsLock = 57,
    usageF1 = 58,
    usageF10 = 67,
    usageF11 = 68,
    usageF12 = 69,
    usageScrollLock = 71,
    usageInsert = 73,
    usageUp = 82,
    usageNumLock = 83,
    usageKpDivide = 84,
    usageKpPlus = 87,
    usageKpEnter = 88,
    usageKp1 = 89,
    usageKpPeriod = 99,
    usageNonUsBackslash = 100,
    usageLeftCtrl = 224,
    usageRightGui = 231,
};

// PC scan codes (set 1) of usages 0..100; 0 where the PC has no such key.
constexpr std::array<uint8, 101> pcScan = {
    0,  0,  0,  0,                                                      // 0-3
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25,     // a-p
    16, 19, 31, 20, 22, 47, 17, 45, 21, 44,                             // q-z
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11,                             // 1-0
    28, 1,  14, 15, 57, 12, 13, 26, 27, 43, 43, 39, 40, 41, 51, 52, 53, // Return .. /
    58,                                                                 // Caps Lock
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88,                     // F1-F12
    55, 70, 69,                                                         // PrtSc, ScrLk, Pause
    82, 71, 73, 83, 79, 81, 77, 75, 80, 72,                             // Ins .. Up
    69, 53, 55, 74, 78, 28,                                             // NumLk, KP / * - + Enter
    79, 80, 81, 75, 76, 77, 71, 72, 73, 82, 83,                         // KP 1-9 0 .
    86,                                                                 // the key left of Z
};

uint16 scanOf(uint16 usage) {
    if (usage < pcScan.size()) return pcScan[usage];
    static constexpr uint8 modifiers[] = {29, 42, 56, 0, 29, 54, 56, 0}; // LCtrl .. RGui
    if (usage >= usageLeftCtrl && usage <= usageRightGui) return modifiers[usage - usageLeftCtrl];
    return 0;
}

bool typesCharacter(uint16 usage) {
    return (usage >= usageA && usage <= usage0) || (usage >= usageSpace && usage <= usageSlash) ||
           usage == usageNonUsBackslash;
}

KeyCode key(uint16 k, uint16 scan) {
    return {KeyRoute::Key, k, scan};
}

} // namespace

KeyCode kitTranslateKey(const HostKey& k) {
    const uint16 u = k.usage;
    const uint16 scan = scanOf(u);
    if ((u >= usageLeftCtrl && u <= usageRightGui && scan != 0) || u == usageCapsLock ||
        u == usageNumLock || u == usageScrollLock)
        return {KeyRoute::Shift, 0, 0};
    switch (u) {
    case usageEscape:
        return key(keyEscape, scan);
    case usageReturn:
    case usageKpEnter:
        return key(k.ctrl ? 10 : keyEnter, 28);
    case usageBackspace:
        return key(k.ctrl ? 127 : keyBackspace, scan);
    case usageTab:
        return k.shift ? key(0, scan) : key(9, scan);
    default:
        break;
    }
    if (u >= usageF1 && u <= usageF10) {
        // Shift, Ctrl and Alt move the function keys to their own scan codes.
        const uint16 offset = k.alt ? 45 : k.ctrl ? 35 : k.shift ? 25 : 0;
        return key(0, static_cast<uint16>(scan + offset));
    }
    if (u == usageF11 || u == usageF12)
        return key(0, static_cast<uint16>(u == usageF11 ? 133 : 134));
    if (u >= usageInsert && u <= usageUp) return key(0xE0, scan);
    if (u >= usageKp1 && u <= usageKpPeriod) {
        if (k.numLock && !k.shift && !k.ctrl && !k.alt) return {KeyRoute::Text, 0, scan};
        return key(0, scan);
    }
    if (u >= usageKpDivide && u <= usageKpPlus) return {KeyRoute::Text, 0, scan};
    if (typesCharacter(u)) {
        if (k.altGr) return {KeyRoute::Text, 0, scan};
        if (k.ctrl) {
            if (k.symbol >= 'a' && k.symbol <= 'z')
                return key(static_cast<uint16>(k.symbol - 'a' + 1), scan);
            return {};
        }
        if (k.alt) {
            // Alt with the top-row digits, minus and equals has scan codes of its own.
            if (u >= usage1 && u <= usage0) return key(0, static_cast<uint16>(120 + u - usage1));
            return key(0, scan);
        }
        return {KeyRoute::Text, 0, scan};
    }
    return {};
}

int16 kitCp437FromUnicode(uint32 cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<int16>(cp);
    for (int b = 0x80; b < 0x100; ++b)
        if (codePage437[b] == cp) return static_cast<int16>(b);
    return -1;
}
