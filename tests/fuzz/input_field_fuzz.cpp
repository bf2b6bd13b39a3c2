// The input field of the boxes under any keys and presses. The input is the
// kind (a first byte from 128 on: the field over a longer buffer, as the long
// text box has it, here of 160 bytes), the starting text up to a zero byte,
// then steps (keys, extended keys, presses, waits). The field must end with
// one of its three results, keep its terminator inside the caller's 79 bytes
// (or the longer buffer's), store only characters its kind accepts, and draw
// nothing outside its rectangle.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_box.h"
#include "dialogs/input_field.h"
#include "kit/kit.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/input_script.h"

namespace {

constexpr size_t shortSize = 79; // what every caller of the field must hand over
constexpr size_t longSize = 160; // past the field's width and the usual 79, within a script's reach
constexpr size_t maxSteps = 400;

bool takes(DialogKind kind, unsigned char c) {
    using enum DialogKind;
    switch (kind) {
    case kindDigits:
        return std::isdigit(c) != 0;
    case kindHex:
        return std::isdigit(c) || (c >= 'A' && c <= 'F');
    case kindFileSelector:
        return std::strchr("/<>|", c) == nullptr;
    case kindChar:
        return c >= 32 && c <= 126;
    case kindSignedDigits:
        return std::isdigit(c) || c == '-';
    default:
        return true;
    }
}

std::vector<uint8> screenPixels() {
    const KitBitmap* b = kitScreenBitmap();
    return std::vector<uint8>(b->pixels, b->pixels + size_t(b->width) * b->height);
}

} // namespace

int fuzzInputField(const uint8_t* data, size_t size) {
    fuzzBootedWithEmptyScript();
    FuzzBytes in(data, size);
    const uint8_t first = in.byte();
    const DialogKind kind = static_cast<DialogKind>(first % 11);
    const bool over = first >= 128;
    const size_t bufferSize = over ? longSize : shortSize;
    const std::string start = in.until(0, bufferSize - 1);

    for (size_t i = 0; i < maxSteps && !in.empty(); ++i) {
        const uint8_t op = in.byte();
        switch (op % 8) {
        case 4:
            headless::key(0, in.byte());
            break;
        case 5:
            headless::key(0xE0, in.byte());
            break;
        case 6: {
            const int16 x = static_cast<int16>(in.word() % 640);
            headless::click(x, static_cast<int16>(in.word() % 480));
            break;
        }
        case 7:
            headless::wait(in.byte() % 16);
            break;
        default:
            headless::key(in.byte());
            break;
        }
    }
    headless::key(keyEnter);

    // Exactly the bytes a caller owns, so a write past them is caught.
    std::unique_ptr<char, decltype(&std::free)> buffer(static_cast<char*>(std::malloc(bufferSize)),
                                                       &std::free);
    std::memset(buffer.get(), 0, bufferSize);
    std::memcpy(buffer.get(), start.data(), start.size());

    const std::vector<uint8> before = screenPixels();
    const DialogLayout* layout = &fuzzDialogs().messageLayout;
    const DialogEnd result = over ? editFieldOver(kind, layout, buffer.get(), bufferSize).end
                                  : editField(kind, layout, buffer.get()).end;
    fuzzCheck(result == DialogEnd::enterKey || result == DialogEnd::cancelButton ||
                  result == DialogEnd::okButton,
              "the field ends with Enter, Ok or Cancel");
    const char* end = static_cast<const char*>(std::memchr(buffer.get(), 0, bufferSize));
    fuzzCheck(end != nullptr, "the text stays terminated inside the caller's buffer");

    // Anything typed passed the kind's filter (kind 4 turns letters to capitals).
    std::string left = start;
    for (const char* p = buffer.get(); p < end; ++p) {
        const size_t was = left.find(*p);
        if (was != std::string::npos) {
            left.erase(was, 1);
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(*p);
        fuzzCheck(takes(kind, c) && c != 8 && c != 13 && c != 0xE0,
                  "only characters the kind accepts are stored");
    }

    // Row by row, the parts left and right of the field and the rows above and below it.
    const KitBitmap* screen = kitScreenBitmap();
    const Rect& f = fuzzDialogs().messageLayout.fieldRect;
    const size_t w = static_cast<size_t>(screen->width);
    for (int y = 0; y < screen->height; ++y) {
        const uint8* now = screen->pixels + y * w;
        const uint8* was = before.data() + y * w;
        bool same;
        if (y < f.top || y > f.bottom)
            same = std::memcmp(now, was, w) == 0;
        else
            same = std::memcmp(now, was, static_cast<size_t>(f.left)) == 0 &&
                   std::memcmp(now + f.right + 1, was + f.right + 1, w - f.right - 1) == 0;
        fuzzCheck(same, "nothing is drawn outside the field");
    }
    return 0;
}
