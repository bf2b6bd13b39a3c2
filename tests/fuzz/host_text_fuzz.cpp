// Text typed on the host, as UTF-8 of any bytes, on its way to the program:
// each character that code page 437 has becomes one key of its byte (the
// first with the typing key's scan code), into the event queue while the
// program captures the keyboard and into the console's type-ahead otherwise,
// where a refused character rings the bell. No text may become a control key
// (Esc, Enter, Ctrl+C), and valid UTF-8 must give exactly its characters.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/platform_internal.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/input_script.h"

namespace {

constexpr size_t chunkLimit = 40; // characters per feed: below the queue's and console's room

// Strict UTF-8: the code points, or false for a malformed sequence, an
// overlong form, a surrogate or a value past U+10FFFF.
bool decodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<uint8_t>(s[i]);
        const int more = b < 0x80             ? 0
                         : (b & 0xE0) == 0xC0 ? 1
                         : (b & 0xF0) == 0xE0 ? 2
                         : (b & 0xF8) == 0xF0 ? 3
                                              : -1;
        if (more < 0 || i + static_cast<size_t>(more) >= s.size()) return false;
        uint32_t cp = more == 0 ? b : b & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<uint8_t>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

struct Fed {
    std::vector<uint8_t> keys;
    std::vector<uint8_t> scans; // captured only
};

Fed feed(const std::string& text, uint16 scan, bool captured) {
    kitFeedText(text.c_str(), scan);
    Fed got;
    if (captured) {
        Event e;
        while (kitGetEvent(0, &e) != 0) {
            fuzzCheck((e.kind & evKeyPress) != 0, "typed text queues key presses only");
            got.keys.push_back(static_cast<uint8_t>(e.key));
            got.scans.push_back(static_cast<uint8_t>(e.scan));
        }
    } else {
        while (kitConsoleHasKey())
            got.keys.push_back(kitConsoleTakeKey());
    }
    return got;
}

// Any code point: ASCII maps to itself, nothing maps to a control byte, and
// only characters from U+00A0 on reach the upper half.
void checkCodePoint(uint32_t cp) {
    const int16 c = kitCp437FromUnicode(cp);
    fuzzCheck(c >= -1 && c <= 0xFF, "a byte or -1");
    if (c >= 0) {
        fuzzCheck(c >= 0x20 && c != 0x7F, "no control byte");
        fuzzCheck(c < 0x80 ? cp == static_cast<uint32_t>(c) : cp >= 0xA0,
                  "ASCII as itself, the upper half from U+00A0");
    }
}

} // namespace

int fuzzHostText(const uint8_t* data, size_t size) {
    fuzzResetProgram();
    headless::reset();
    fuzzCheck(kitOpenGraphics(kitDisplayVga) == 0 && kitSetDisplay(256) == 0, "the kit opens");
    FuzzBytes in(data, size);
    const uint8_t mode = in.byte();
    const bool captured = (mode & 1) != 0;
    kitStartEvents(captured ? 1 : 0);
    const uint16 scan = in.byte();
    checkCodePoint(in.quad()); // any value, most of them no character at all

    while (!in.empty()) {
        // The host hands text over as zero-terminated pieces.
        std::string text = in.until(0, chunkLimit);
        headless::reset(); // a script long used up presses Esc by itself
        const int bellsBefore = headless::bells();
        const Fed got = feed(text, scan, captured);
        fuzzCheck(got.keys.size() <= text.size(), "never more keys than bytes");
        for (size_t i = 0; i < got.keys.size(); ++i) {
            const uint8_t k = got.keys[i];
            fuzzCheck(k >= 0x20 && k != 0x7F, "text never becomes a control key");
            if (captured)
                fuzzCheck(got.scans[i] == 0 ||
                              (i == 0 && k != 0xE0 && got.scans[i] == (scan & 0xFF)),
                          "only the first key may carry the typing key's scan code, never 0xE0");
        }
        if (captured) fuzzCheck(headless::bells() == bellsBefore, "no bell while captured");

        // Valid UTF-8: exactly its characters that the code page has, in
        // order. The five accented letters whose places hold the built-in
        // font's own symbols (0x80 to 0x84) may be refused.
        std::vector<uint32_t> points;
        if (!decodeUtf8(text, points)) continue;
        size_t at = 0;
        int refused = 0;
        for (size_t p = 0; p < points.size(); ++p) {
            checkCodePoint(points[p]);
            const int16 c = kitCp437FromUnicode(points[p]);
            const bool optional = c >= 0x80 && c <= 0x84;
            if (c >= 0 && at < got.keys.size() && got.keys[at] == c) {
                if (captured && p == 0)
                    fuzzCheck(got.scans[0] == (c == 0xE0 ? 0 : (scan & 0xFF)),
                              "the first character has the typing key's scan code");
                ++at;
                continue;
            }
            fuzzCheck(c < 0 || optional, "a character of the code page arrives as its byte");
            ++refused;
        }
        fuzzCheck(at == got.keys.size(), "nothing but the text's characters arrives");
        if (!captured)
            fuzzCheck(headless::bells() - bellsBefore == refused,
                      "each refused character rings the bell at the console");
    }
    fuzzResetProgram();
    return 0;
}
