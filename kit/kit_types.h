// Plain records shared by the graphics kit and the program: rectangles, points,
// the 20-byte input event and the 24-byte directory entry. Layouts are fixed
// because callers index and copy them as the DOS program did.
#pragma once

#include <cstddef>
#include <cstdint>

using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using uint8 = std::uint8_t;

// Pixels, y growing downward. Unless a routine says otherwise both edges
// belong to the rectangle; the kit's fills cover left..right-1, top..bottom-1.
struct Rect {
    int16 left = 0;
    int16 top = 0;
    int16 right = 0;
    int16 bottom = 0;
};

struct Point {
    int16 x = 0;
    int16 y = 0;
};

// Event kind bits.
constexpr uint8 evMouseMove = 0x01;
constexpr uint8 evMousePress = 0x02;
constexpr uint8 evMouseRelease = 0x04;
constexpr uint8 evKeyPress = 0x08;
constexpr uint8 evShiftRelease = 0x10;

// The bits of an event's buttons.
enum class MouseButton : uint16 { left = 0x01, right = 0x02, middle = 0x04 };
// The buttons held are exactly that one.
constexpr bool onlyButton(uint16 buttons, MouseButton button) {
    return buttons == static_cast<uint16>(button);
}

// Character codes of the keys the program answers, in an event's key and as
// the console reads them.
constexpr uint16 keyCtrlC = 3;
constexpr uint16 keyBackspace = 8;
constexpr uint16 keyEnter = 13;
constexpr uint16 keyEscape = 27;

// The input event record, 20 bytes, little-endian as on the PC.
struct Event {
    uint16 time = 0;  // low 16 bits of the 18.2 Hz tick count
    uint8 kind = 0;   // bit set of ev* above; 0 = null event
    uint8 device = 0; // input device id of a mouse event, else 0
    uint16 key = 0;   // character code (0 or 0xE0 for keys without one)
    uint16 scan = 0;  // PC scan code of a key event
    uint16 shiftFlags = 0;
    uint16 buttons = 0; // bit 0 left, bit 1 right, bit 2 middle
    int16 x = 0;        // pointer position in the port current when taken
    int16 y = 0;
    uint8 reserved[4] = {0, 0, 0, 0};
};
static_assert(sizeof(Event) == 20, "Event must stay 20 bytes");
static_assert(offsetof(Event, key) == 4 && offsetof(Event, buttons) == 10 &&
                  offsetof(Event, x) == 12 && offsetof(Event, reserved) == 16,
              "Event fields keep their offsets");

// A directory entry as the file listing fills it, 24 bytes.
#pragma pack(push, 1)
struct FileEntry {
    uint16 fileTime = 0;      // DOS packed time
    uint16 fileDate = 0;      // DOS packed date
    uint32 fileSize = 0;      // bytes
    uint8 fileAttributes = 0; // 0x10 = directory
    char fileName[15] = {};   // 8.3 name in capitals, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(FileEntry) == 24, "FileEntry must stay 24 bytes");
static_assert(offsetof(FileEntry, fileSize) == 4 && offsetof(FileEntry, fileAttributes) == 8 &&
                  offsetof(FileEntry, fileName) == 9,
              "FileEntry fields keep their offsets");
